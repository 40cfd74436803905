// WebHost: each Host request is one call into the page's host object (page/host.js); each
// message the page queues is one handler call.
#include "app/web/web_host.h"

#include <emscripten.h>

#include "res/embedded.h"
#include "res/options.h"
#include "res/resource.h"

namespace quorvel {

namespace {

// The score file's open modes, as the page's host object names them.
constexpr int OPEN_EXISTING = 0;
constexpr int OPEN_CREATE_NEW = 1;

// clang-format off
EM_ASYNC_JS(int, webNextMessage, (int* args), {
    return await Module.quorvel.nextMessage(args);
});
EM_JS(void, webSetTimer, (int ms), { Module.quorvel.setTimer(ms); });
EM_JS(void, webKillTimer, (), { Module.quorvel.killTimer(); });
EM_JS(void, webPresent, (const void* pixels, int width, int height, const void* touched), {
    Module.quorvel.present(pixels, width, height, touched);
});
EM_JS(void, webCheckMenuItem, (int id, int checked), {
    Module.quorvel.checkMenuItem(id, checked !== 0);
});
EM_JS(void, webPlaySound, (int id, const void* wav, int size, int loop), {
    Module.quorvel.playSound(id, wav, size, loop !== 0);
});
EM_ASYNC_JS(void, webPlaySoundToEnd, (int id, const void* wav, int size), {
    await Module.quorvel.playSoundToEnd(id, wav, size);
});
EM_JS(void, webStopSound, (), { Module.quorvel.stopSound(); });
// Texts go over as their bytes: the page decodes them as browsers decode UTF-8, one U+FFFD
// for each maximal invalid subpart, as every front end shows them.
EM_JS(void, webOpenBox, (int box, const char* text, int textSize, const char* caption,
                         int captionSize, int yesNo), {
    const q = Module.quorvel;
    q.openBox(box, q.text(text, textSize), q.text(caption, captionSize), yesNo !== 0);
});
EM_JS(void, webOpenNameDialog, (int box, const char* prefill, int prefillSize), {
    Module.quorvel.openNameDialog(box, Module.quorvel.text(prefill, prefillSize));
});
EM_JS(int, webNameTextSize, (int box), { return Module.quorvel.nameText(box).length; });
EM_JS(void, webNameTextCopy, (int box, char* buffer), {
    Module.quorvel.takeNameText(box, buffer);
});
EM_ASYNC_JS(void, webSleep, (int ms), { await Module.quorvel.sleep(ms); });
EM_JS(double, webCalendarSeconds, (), { return Module.quorvel.calendarSeconds(); });
EM_ASYNC_JS(int, webOpenScoreFile, (int how), {
    return await Module.quorvel.openScoreFile(how);
});
EM_JS(int, webFileRead, (int file, void* buffer, int size), {
    return Module.quorvel.fileRead(file, buffer, size);
});
EM_JS(int, webFileWrite, (int file, const void* buffer, int size), {
    return Module.quorvel.fileWrite(file, buffer, size);
});
EM_JS(void, webFileRewind, (int file), { Module.quorvel.fileRewind(file); });
EM_ASYNC_JS(int, webFileFlush, (int file), { return await Module.quorvel.fileFlush(file); });
EM_JS(void, webFileClose, (int file), { Module.quorvel.fileClose(file); });
EM_JS(void, webEnded, (int code), { Module.quorvel.ended(code); });
// clang-format on

// The score file's bytes live in the page while it is open; closing stores them and lets
// go of the lock.
class WebFile final : public HostFile {
  public:
    explicit WebFile(int handle) : handle_(handle) {}
    ~WebFile() override { webFileClose(handle_); }
    WebFile(const WebFile&) = delete;
    WebFile& operator=(const WebFile&) = delete;

    std::size_t read(void* buffer, std::size_t size) override {
        return static_cast<std::size_t>(webFileRead(handle_, buffer, static_cast<int>(size)));
    }
    std::size_t write(const void* buffer, std::size_t size) override {
        return static_cast<std::size_t>(webFileWrite(handle_, buffer, static_cast<int>(size)));
    }
    void rewind() override { webFileRewind(handle_); }
    bool flush() override { return webFileFlush(handle_) != 0; }

  private:
    int handle_;
};

} // namespace

int WebHost::run(const std::function<void(Program&)>& started) {
    if (!pump_.create()) {
        webEnded(0);
        return 0;
    }
    pump_.showWindow();
    if (started)
        started(program_);
    while (!pump_.quitPosted()) {
        pump_.deliverRepaints();
        if (closePending_ && !destroyed_) {
            destroyed_ = true;
            pump_.destroy();
        }
        if (pump_.quitPosted())
            break;
        dispatch(next(), true);
    }
    pump_.afterLoop();
    webEnded(quitCode_);
    return quitCode_;
}

Message WebHost::next() {
    int args[2] = {0, 0};
    const int kind = webNextMessage(args);
    return {static_cast<MessageKind>(kind), args[0], args[1]};
}

int WebHost::waitForAnswer(int box) {
    for (;;) {
        if (const auto found = answers_.find(box); found != answers_.end()) {
            const int answer = found->second;
            answers_.erase(found);
            return answer;
        }
        pump_.deliverRepaints();
        if (answers_.count(box) != 0)
            continue;
        dispatch(next(), false);
    }
}

void WebHost::dispatch(const Message& message, bool windowEnabled) {
    switch (message.kind) {
    case MessageKind::Timer:
        pump_.deliver({WindowMessage::Kind::Timer});
        break;
    case MessageKind::Paint:
        pump_.deliver({WindowMessage::Kind::Paint});
        break;
    case MessageKind::Click:
        if (windowEnabled)
            pump_.deliver({WindowMessage::Kind::LeftButton, message.a, message.b});
        break;
    case MessageKind::Command:
        if (!windowEnabled)
            break;
        pump_.deliver({WindowMessage::Kind::Command, 0, 0, message.a});
        // A tab can be closed or reloaded at any moment, with no time left to wait for the
        // score file: the options are written as soon as they are chosen.
        if (isOptionCommand(message.a) && !pump_.quitPosted())
            program_.saveOptions(*this);
        break;
    case MessageKind::Close:
        // Closing asks nothing: the window goes, and with it the game. Under a box it waits
        // for the program's own loop.
        closePending_ = true;
        break;
    case MessageKind::Answer:
        answers_[message.a] = message.b;
        break;
    }
}

Size WebHost::clientSize() {
    return CLIENT_SIZE;
}

void WebHost::setTimer(int ms) {
    webSetTimer(ms);
}

void WebHost::killTimer() {
    webKillTimer();
}

void WebHost::invalidate() {
    // Delivered before the next message is awaited, in whichever loop runs.
    pump_.requestRepaint();
}

void WebHost::present(const Canvas& backBuffer) {
    webPresent(backBuffer.pixels.data(), backBuffer.width, backBuffer.height,
               backBuffer.touchedRows.data());
}

void WebHost::checkMenuItem(int id, bool checked) {
    webCheckMenuItem(id, checked ? 1 : 0);
}

ByteView WebHost::sheetResource() {
    return embeddedSheet();
}

std::optional<SoundClip> WebHost::loadSound(int id) {
    return embeddedSoundClip(id);
}

void WebHost::playSound(const SoundClip& clip, SoundMode mode) {
    const int size = static_cast<int>(clip.wav.size());
    if (mode == SoundMode::Sync)
        webPlaySoundToEnd(clip.id, clip.wav.data(), size);
    else
        webPlaySound(clip.id, clip.wav.data(), size, mode == SoundMode::Loop ? 1 : 0);
}

void WebHost::stopSound() {
    webStopSound();
}

BoxAnswer WebHost::messageBox(const std::string& text, const std::string& caption,
                              BoxButtons buttons) {
    const int box = nextBox_++;
    webOpenBox(box, text.data(), static_cast<int>(text.size()), caption.data(),
               static_cast<int>(caption.size()), buttons == BoxButtons::YesNo ? 1 : 0);
    const int answer = waitForAnswer(box);
    if (buttons == BoxButtons::Ok)
        return BoxAnswer::Ok;
    return answer == 0 ? BoxAnswer::No : BoxAnswer::Yes;
}

std::optional<std::string> WebHost::askName(const std::string& prefill) {
    const int box = nextBox_++;
    webOpenNameDialog(box, prefill.data(), static_cast<int>(prefill.size()));
    if (waitForAnswer(box) == 0)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(webNameTextSize(box)), '\0');
    webNameTextCopy(box, text.data());
    return text;
}

void WebHost::sleepMs(int ms) {
    // Like Sleep: the page keeps queueing, nothing is dispatched meanwhile.
    webSleep(ms);
}

void WebHost::postQuit(int code) {
    quitCode_ = code;
    webKillTimer();
}

std::uint32_t WebHost::calendarSeconds() {
    return static_cast<std::uint32_t>(webCalendarSeconds());
}

std::int64_t WebHost::clockMs() {
    return static_cast<std::int64_t>(emscripten_get_now());
}

OpenedFile WebHost::openScoreFile(FileOpen how) {
    const int handle =
        webOpenScoreFile(how == FileOpen::CreateNew ? OPEN_CREATE_NEW : OPEN_EXISTING);
    if (handle == 0)
        return nullptr;
    return std::make_unique<WebFile>(handle);
}

} // namespace quorvel
