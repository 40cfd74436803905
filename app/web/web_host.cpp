// WebHost: each Host request is one call into the page's host object (page/host.js); each
// message the page queues is one handler call.
#include "app/web/web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "res/embedded.h"
#include "res/options.h"
#include "res/resource.h"
#include "scores/settings.h"
#include "view/bmp.h"
#include "view/sprites.h"

namespace quorvel {

namespace {

constexpr bool isKey(int key) {
    return key >= static_cast<int>(Key::Left) && key <= static_cast<int>(Key::Pause);
}

// clang-format off
EM_ASYNC_JS(int, webNextMessage, (int* args, int within), {
    return await Module.quorvel.nextMessage(args, within);
});
EM_JS(void, webMessageBytes, (char* buffer), { Module.quorvel.takeMessageBytes(buffer); });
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
EM_ASYNC_JS(int, webOpenScoreFile, (int how, int starting), {
    return await Module.quorvel.openScoreFile(how, starting !== 0);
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
EM_JS(void, webShowPaused, (int paused), { Module.quorvel.showPaused(paused !== 0); });
EM_JS(void, webSpeak, (const char* words, int size), {
    Module.quorvel.speak(Module.quorvel.text(words, size));
});
EM_JS(int, webHighContrast, (), { return Module.quorvel.highContrast() ? 1 : 0; });
EM_JS(void, webSetHighContrast, (int on), { Module.quorvel.setHighContrast(on !== 0); });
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
    bool flush() override {
        const int stored = webFileFlush(handle_);
        fault_ = stored == 1                ? FileFault::None
                 : stored == PAGE_FILE_FULL ? FileFault::DiskFull
                                            : FileFault::Other;
        return stored == 1;
    }
    FileFault fault() const override { return fault_; }

  private:
    int handle_;
    FileFault fault_ = FileFault::None;
};

// 0xFFRRGGBB words to R, G, B, A bytes: the swap costs a JavaScript loop milliseconds.
constexpr std::uint32_t canvasOrder(Pixel p) {
    return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
}

} // namespace

// How to Play's picture k (the five items, then the obstacle) as 20 x 20 RGBA bytes; null
// when the sheet cannot be read.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* quorvelHelpPicture(int k) {
    static const std::optional<Canvas> sheet = decodeSheet(embeddedSheet());
    static std::vector<std::uint32_t> picture;
    if (!sheet || k < 0 || k > 5)
        return nullptr;
    const SpriteRect rect = k < 5 ? SPR_ITEM[k] : SPR_STOP;
    picture.assign(static_cast<std::size_t>(rect.w * rect.h), 0);
    for (int y = 0; y < rect.h; ++y)
        for (int x = 0; x < rect.w; ++x)
            picture[static_cast<std::size_t>(y * rect.w + x)] =
                canvasOrder(sheet->at(rect.x + x, rect.y + y));
    return picture.data();
}

int WebHost::run(const std::function<void(Program&)>& started) {
    startOnAddressBoard();
    openJournal();
    speech_ = Speech(language_);
    setHighContrast(webHighContrast() != 0);
    pump_.create();
    pump_.showWindow();
    showWhetherPaused();
    createLaterFile();
    if (started)
        started(program_);
    while (!pump_.quitPosted()) {
        // Under a replay the player's game waits unseen; its repaint comes at the replay's end.
        if (!replay_) {
            pump_.deliverRepaints();
            // A game ends in a paint, its boxes and all.
            observeGame(journal::Keeper::Seen::Other);
        }
        applyImportedOptions();
        showWhetherPaused();
        showBoard();
        if (closePending_ && !destroyed_) {
            if (replay_)
                endReplay(false);
            destroyed_ = true;
            pump_.destroy();
        }
        if (pump_.quitPosted())
            break;
        const std::int64_t wait = replay_ ? std::max<std::int64_t>(replayDue_ - clockMs(), 0) : -1;
        dispatch(next(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30))), true);
    }
    pump_.afterLoop();
    webEnded(quitCode_);
    return quitCode_;
}

void WebHost::createLaterFile() {
    if (!createLater_)
        return;
    createLater_ = false;
    // A file another copy made meanwhile is left alone, its options for the next start, as
    // the start's own new file would have found it there.
    if (openScoreFile(FileOpen::Existing)) {
        program_.fileMadeElsewhere();
        return;
    }
    // With none, loading makes it with the defaults the Game was made with.
    std::int32_t difficulty = 0;
    std::int32_t sound = 0;
    program_.takeLoad(loadSettings(*this, difficulty, sound));
}

void WebHost::applyImportedOptions() {
    // Under a replay they wait for the player's game.
    if (importedDifficulty_ == 0 || replay_ || pump_.quitPosted() || !program_.game)
        return;
    const int difficulty = importedDifficulty_;
    const int sound = importedSound_;
    importedDifficulty_ = 0;
    importedSound_ = 0;
    pump_.deliver({WindowMessage::Kind::Command, 0, 0, difficulty});
    pump_.deliver({WindowMessage::Kind::Command, 0, 0, sound});
}

void WebHost::showWhetherPaused() {
    // Under a replay the player's game waits paused, unseen.
    const bool paused = !replay_ && program_.paused();
    if (paused == pausedShown_)
        return;
    pausedShown_ = paused;
    webShowPaused(paused ? 1 : 0);
}

PageMessage WebHost::next(int withinMs) {
    int args[2] = {0, 0};
    const int kind = webNextMessage(args, withinMs);
    return {static_cast<PageMessageKind>(kind), args[0], args[1]};
}

std::string WebHost::messageBytes(const PageMessage& message) {
    std::string bytes(static_cast<std::size_t>(std::max(message.a, 0)), '\0');
    webMessageBytes(bytes.data());
    return bytes;
}

int WebHost::waitForAnswer(int box) {
    for (;;) {
        if (const auto found = answers_.find(box); found != answers_.end()) {
            const int answer = found->second;
            answers_.erase(found);
            return answer;
        }
        if (!replay_)
            pump_.deliverRepaints();
        showWhetherPaused();
        if (answers_.count(box) != 0)
            continue;
        dispatch(next(), false);
    }
}

void WebHost::dispatch(const PageMessage& message, bool windowEnabled) {
    // A replay plays on its own: the player's input waits for its end.
    const bool input = windowEnabled && !replay_;
    switch (message.kind) {
    case PageMessageKind::None:
        if (replay_ && replayHeld_ == 0)
            advanceReplay();
        break;
    case PageMessageKind::Timer:
        // A replay keeps time of its own; the player's game is paused under it.
        if (!replay_) {
            pump_.deliver({WindowMessage::Kind::Timer});
            observeGame(journal::Keeper::Seen::Other);
        } else if (replayHeld_ == 0)
            advanceReplay();
        break;
    case PageMessageKind::Paint:
        if (!replay_)
            pump_.deliver({WindowMessage::Kind::Paint});
        else if (const Game* game = replay_->program().game.get(); game && game->backBuffer)
            present(*game->backBuffer);
        break;
    case PageMessageKind::Click:
        if (input) {
            pump_.deliver({WindowMessage::Kind::LeftButton, message.a, message.b});
            observeGame(journal::Keeper::Seen::Press);
        }
        break;
    case PageMessageKind::Command:
        if (replay_) {
            replayCommand(message.a);
            break;
        }
        if (!input)
            break;
        if (keeper_)
            keeper_->beforeLeaving(pump_);
        if (message.a == IDM_TODAYS_BOARD) {
            pump_.deliver({WindowMessage::Kind::TodaysBoard});
            break;
        }
        if (message.a == IDM_HIGH_CONTRAST) {
            setHighContrast(!look_.highContrast());
            // The whole picture again, in the new look.
            pump_.requestRepaint();
            break;
        }
        pump_.deliver({WindowMessage::Kind::Command, 0, 0, message.a});
        // A tab can be closed or reloaded at any moment, with no time left to wait for the
        // score file: the options are written as soon as they are chosen.
        if (isOptionCommand(message.a) && !pump_.quitPosted())
            program_.saveOptions(*this);
        observeGame(journal::Keeper::Seen::Window);
        break;
    case PageMessageKind::Close:
        // Closing asks nothing: the window goes, and with it the game. Under a box it waits
        // for the program's own loop; a replay's box held open is let go at once.
        closePending_ = true;
        if (replay_)
            replay_->stop();
        break;
    case PageMessageKind::Answer:
        answers_[message.a] = message.b;
        break;
    case PageMessageKind::Options:
        importedDifficulty_ = message.a;
        importedSound_ = message.b;
        break;
    case PageMessageKind::Key:
        if (input && isKey(message.a)) {
            WindowMessage key{WindowMessage::Kind::Key};
            key.key = static_cast<Key>(message.a);
            pump_.deliver(key);
            observeGame(journal::Keeper::Seen::Press);
        }
        break;
    case PageMessageKind::Hidden:
        pageHidden_ = message.a != 0;
        // The player's game stays paused under a replay; its end looks at the page again.
        if (!replay_) {
            pump_.deliver({WindowMessage::Kind::WindowHidden, 0, 0, pageHidden_ ? 1 : 0});
            observeGame(journal::Keeper::Seen::Window);
        }
        pauseReplayWhileAway();
        break;
    case PageMessageKind::Dialog:
        dialogShown_ = message.a != 0;
        // The player's game, under a replay too: it stays paused until both have ended.
        pump_.deliver({WindowMessage::Kind::DialogShown, 0, 0, dialogShown_ ? 1 : 0});
        pauseReplayWhileAway();
        break;
    case PageMessageKind::PlayBoard: {
        const std::string typed = messageBytes(message);
        if (input) {
            if (keeper_)
                keeper_->beforeLeaving(pump_);
            playTypedBoard(typed);
            observeGame(journal::Keeper::Seen::Window);
        }
        break;
    }
    case PageMessageKind::SaveReplay:
        if (input)
            saveReplay();
        break;
    case PageMessageKind::OpenReplay: {
        std::string script = messageBytes(message);
        // Another replay takes the place of the one playing, once it has let go.
        if (replay_) {
            replayAfterReplay_ = std::move(script);
            stopReplay();
        } else if (input) {
            openReplay(script, message.b != 0);
        }
        break;
    }
    case PageMessageKind::Journal:
        journalMessage(message.b, messageBytes(message));
        break;
    case PageMessageKind::Resume:
        if (input)
            resumeLastGame();
        break;
    case PageMessageKind::Share:
        share(message.a > 0 ? messageBytes(message) : std::string());
        break;
    case PageMessageKind::Ask:
        if (message.a >= 0 && message.a <= static_cast<int>(Ask::Cursor)) {
            // Any news first, so the answer is the last thing said.
            speakChanges();
            const std::string words = speech_.answer(replay_ ? replay_->program() : program_,
                                                     static_cast<Ask>(message.a));
            webSpeak(words.data(), static_cast<int>(words.size()));
        }
        break;
    }
    showWhetherPaused();
    showBoard();
    speakChanges();
}

void WebHost::speakChanges() {
    const std::string words =
        speech_.update(replay_ ? replay_->program() : program_, pump_.clockMs());
    if (!words.empty())
        webSpeak(words.data(), static_cast<int>(words.size()));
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

void WebHost::setHighContrast(bool on) {
    look_.setHighContrast(on);
    webSetHighContrast(on ? 1 : 0);
}

void WebHost::present(const Canvas& picture) {
    const Canvas& backBuffer = look_.shown(picture);
    presentRows(backBuffer, backBuffer.touchedRows);
}

void WebHost::presentRows(const Canvas& backBuffer, const std::vector<std::uint8_t>& touched) {
    const std::size_t width = static_cast<std::size_t>(backBuffer.width);
    rgba_.resize(backBuffer.pixels.size());
    const std::vector<std::uint8_t>* rows = &touched;
    if (presentWhole_) {
        presentWhole_ = false;
        everyRow_.assign(backBuffer.touchedRows.size(), 1);
        rows = &everyRow_;
    }
    for (std::size_t y = 0; y < rows->size(); ++y) {
        if (!(*rows)[y])
            continue;
        for (std::size_t i = y * width; i < (y + 1) * width; ++i)
            rgba_[i] = canvasOrder(backBuffer.pixels[i]);
    }
    webPresent(rgba_.data(), backBuffer.width, backBuffer.height, rows->data());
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
    // The news that led to the box comes first: the game's end before "Game Over".
    speakChanges();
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
    // The opens before the Game exists come before the first frame, which the start's new
    // file waits for (after onDestroy nothing opens but the existing file).
    const bool starting = !program_.game;
    const int handle = webOpenScoreFile(
        how == FileOpen::CreateNew ? PAGE_OPEN_CREATE_NEW : PAGE_OPEN_EXISTING, starting ? 1 : 0);
    if (handle == PAGE_CREATE_LATER) {
        createLater_ = true;
        return nullptr;
    }
    // A file there that cannot be had is told, never taken for a missing one.
    if (handle == PAGE_FILE_HELD)
        return FileFault::HeldElsewhere;
    if (handle == PAGE_FILE_UNREAD)
        return FileFault::Other;
    if (handle <= 0)
        return nullptr;
    return std::make_unique<WebFile>(handle);
}

} // namespace quorvel
