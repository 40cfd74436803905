// QuitSignals: SIGTERM, SIGINT and SIGHUP turned into a call on the event loop.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace quorvel {

// A signal handler may do next to nothing: it writes one byte into a socket, and the
// event loop calls `onSignal` once it reads it, where anything may be done.
class QuitSignals : public QObject {
  public:
    explicit QuitSignals(std::function<void()> onSignal);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether one of the signals has come while the handlers are set: the waits that hold
    // the event loop (the game-over pause, a sound played to its end) end early on it, so
    // the program goes at once.
    static bool arrived();

  private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace quorvel
