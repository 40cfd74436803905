// QuitSignals: the self-pipe, over a socket pair, from the handlers to the event loop.
#include "app/qt/quit_signals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel {

namespace {

constexpr int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
// The handlers' end and the loop's end; one program has one loop, so one pair.
int signalSockets[2] = {-1, -1};
volatile sig_atomic_t signalArrived = 0;

extern "C" void onQuitSignal(int) {
    signalArrived = 1;
    const int saved = errno;
    const char byte = 1;
    // Nothing to do when it fails: the socket is full, and a byte already waits.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    signalArrived = 0;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(signalSockets[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(signalSockets[1], bytes, sizeof bytes) > 0) {
        }
        onSignal_();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : SIGNALS)
        ::sigaction(number, &action, nullptr);
}

bool QuitSignals::arrived() {
    return signalArrived != 0;
}

QuitSignals::~QuitSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : SIGNALS)
        ::sigaction(number, &action, nullptr);
    signalArrived = 0;
    notifier_.reset();
    for (int& socket : signalSockets) {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
    }
}

} // namespace quorvel
