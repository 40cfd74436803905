// WebHost's boards and replays: ?board=N, the File menu's boards, the line under the game, a
// replay saved, checked and played back in the canvas.
#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "app/web/web_host.h"
#include "res/resource.h"

namespace quorvel {

namespace {

// clang-format off
EM_JS(int, webAddressBoard, (char* buffer, int size), {
    return Module.quorvel.addressBoard(buffer, size);
});
EM_JS(void, webAddressBoardRefused, (), { Module.quorvel.addressBoardRefused(); });
EM_JS(void, webBoardRefused, (), { Module.quorvel.boardRefused(); });
EM_JS(void, webShowBoard, (double board, int replay), {
    Module.quorvel.showBoard(board, replay !== 0);
});
EM_JS(void, webSaveReplay, (const char* text, int size, double board), {
    Module.quorvel.saveReplay(text, size, board);
});
EM_JS(void, webNothingToSave, (), { Module.quorvel.nothingToSave(); });
EM_JS(void, webReplayRefused, (int line, const char* reason, int size), {
    Module.quorvel.replayRefused(line, Module.quorvel.text(reason, size));
});
EM_JS(void, webReplayPlaying, (int playing), { Module.quorvel.replayPlaying(playing !== 0); });
EM_JS(void, webReplayControls, (int speed, int skip), {
    Module.quorvel.replayControls(speed, skip !== 0);
});
EM_JS(void, webShowReplayBox, (const char* text, int textSize, const char* caption,
                               int captionSize, int yesNo, int answer), {
    const q = Module.quorvel;
    q.showReplayBox(q.text(text, textSize), q.text(caption, captionSize), yesNo !== 0, answer);
});
EM_JS(void, webCloseReplayBox, (), { Module.quorvel.closeReplayBox(); });
// clang-format on

} // namespace

void WebHost::startOnAddressBoard() {
    // Longer than any board number is no board number either.
    char typed[12] = {};
    const int size = webAddressBoard(typed, static_cast<int>(sizeof typed));
    if (size < 0)
        return;
    const auto board =
        static_cast<std::size_t>(size) <= sizeof typed
            ? parseBoardNumber(std::string_view(typed, static_cast<std::size_t>(size)))
            : std::nullopt;
    if (board)
        program_.startOnBoard(*board);
    else
        webAddressBoardRefused();
}

void WebHost::playTypedBoard(const std::string& typed) {
    const std::optional<std::uint32_t> board = parseBoardNumber(typed);
    if (!board) {
        webBoardRefused();
        return;
    }
    WindowMessage message{WindowMessage::Kind::PlayBoard};
    message.board = *board;
    pump_.deliver(message);
}

void WebHost::saveReplay() {
    const std::string script = pump_.replayScript();
    if (script.empty()) {
        webNothingToSave();
        return;
    }
    const std::optional<std::uint32_t> board = program_.boardInPlay();
    webSaveReplay(script.data(), static_cast<int>(script.size()), board ? *board : -1.0);
}

void WebReplayStage::present(const Canvas& backBuffer) {
    // Kept until the slice of events ends: only its last picture would reach the screen.
    std::vector<std::uint8_t>& rows = host_.replayRows_;
    rows.resize(backBuffer.touchedRows.size(), 0);
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] |= backBuffer.touchedRows[y];
    host_.replayDrew_ = true;
}

void WebReplayStage::playSound(const SoundClip& clip, SoundMode mode) {
    host_.playSound(clip, mode == SoundMode::Sync ? SoundMode::Once : mode);
}

void WebReplayStage::stopSound() {
    host_.stopSound();
}

void WebReplayStage::hold(const std::optional<replay::ShownBox>& box) {
    host_.presentReplayPicture();
    if (box)
        webShowReplayBox(box->text.data(), static_cast<int>(box->text.size()), box->caption.data(),
                         static_cast<int>(box->caption.size()),
                         box->buttons == BoxButtons::YesNo ? 1 : 0,
                         box->answer == BoxAnswer::No ? 0 : 1);
    host_.holdReplay();
    if (box)
        webCloseReplayBox();
}

void WebHost::presentReplayPicture() {
    if (!replayDrew_ || !replay_)
        return;
    replayDrew_ = false;
    const Game* game = replay_->program().game.get();
    if (!game || !game->backBuffer)
        return;
    // The rows drawn since the last picture, not only those of the last present.
    const Canvas& shown = look_.shown(*game->backBuffer, replayRows_);
    presentRows(shown, &shown == &*game->backBuffer ? replayRows_ : shown.touchedRows);
    std::fill(replayRows_.begin(), replayRows_.end(), std::uint8_t{0});
}

void WebHost::openReplay(const std::string& script, bool checked) {
    std::unique_ptr<replay::PlaybackSession> session;
    if (checked) {
        session = replay::PlaybackSession::openChecked(script, stage_);
    } else {
        auto opened = replay::PlaybackSession::open(script, stage_);
        if (opened.index() == 1) {
            const replay::ScriptError& error = std::get<1>(opened);
            webReplayRefused(error.line, error.reason.data(),
                             static_cast<int>(error.reason.size()));
            return;
        }
        session = std::move(std::get<0>(opened));
    }
    // The player's game waits, paused as if hidden, while the replay has the canvas.
    pump_.deliver({WindowMessage::Kind::WindowHidden, 0, 0, 1});
    replay_ = std::move(session);
    presentWhole_ = true;
    replayDrew_ = false;
    replayRows_.clear();
    speedShown_ = 0;
    webReplayPlaying(1);
    showWhetherPaused();
    // Paused from the start where the page is hidden or a dialog of its own is open.
    pauseReplayWhileAway();
}

void WebHost::advanceReplay() {
    const std::optional<int> wait = replay_->advance(clockMs());
    presentReplayPicture();
    if (wait) {
        replayDue_ = clockMs() + *wait;
        showReplayControls();
    } else {
        endReplay(true);
    }
}

void WebHost::holdReplay() {
    ++replayHeld_;
    for (std::optional<int> wait = replay_->advance(clockMs()); wait;
         wait = replay_->advance(clockMs())) {
        presentReplayPicture();
        showReplayControls();
        dispatch(next(*wait), false);
    }
    presentReplayPicture();
    --replayHeld_;
    // What the replay waited for meanwhile is due now.
    replayDue_ = clockMs();
}

void WebHost::replayCommand(int id) {
    switch (id) {
    case IDM_STOP_REPLAY:
        stopReplay();
        return;
    case IDM_NEW:
    case IDM_HIGHSCORE:
    case IDM_TODAYS_BOARD:
    case IDM_QUIT:
        commandAfterReplay_ = id;
        stopReplay();
        return;
    default:
        // The replay's own controls; the player's options and the rest wait for the player's
        // game.
        if (replay_->control(id, clockMs()))
            goOnWithReplay();
        return;
    }
}

void WebHost::goOnWithReplay() {
    // At once, where no box of the replay is being held (whose loop goes on by itself).
    replayDue_ = clockMs();
    if (replayHeld_ == 0)
        advanceReplay();
}

void WebHost::stopReplay() {
    replay_->stop();
    // Inside a held box the loops unwind first; the outermost one lets the replay go.
    goOnWithReplay();
}

void WebHost::pauseReplayWhileAway() {
    if (!replay_)
        return;
    replay_->setPaused(pageHidden_ || dialogShown_, clockMs());
    goOnWithReplay();
}

void WebHost::showReplayControls() {
    const int speed = replay_->speed();
    const bool skip = replay_->canSkip(clockMs());
    if (speed == speedShown_ && skip == skipShown_)
        return;
    speedShown_ = speed;
    skipShown_ = skip;
    webReplayControls(speed, skip ? 1 : 0);
}

void WebHost::endReplay(bool resume) {
    // A flow's sound loops: it ends with the replay, and the player's game starts its own.
    stopSound();
    // Played to its end, the game checked at its opening is told with its figures.
    if (replay_->ended() && !replay_->stopped())
        replayChecked(replay_->program());
    replay_.reset();
    presentWhole_ = true;
    webReplayPlaying(0);
    if (!resume)
        return;
    // The player's own game again, as it was left.
    pump_.deliver({WindowMessage::Kind::WindowHidden, 0, 0, pageHidden_ ? 1 : 0});
    pump_.requestRepaint();
    if (std::optional<std::string> next = std::exchange(replayAfterReplay_, std::nullopt)) {
        openReplay(*next, true);
        return;
    }
    if (const int id = std::exchange(commandAfterReplay_, 0); id == IDM_TODAYS_BOARD)
        pump_.deliver({WindowMessage::Kind::TodaysBoard});
    else if (id != 0)
        pump_.deliver({WindowMessage::Kind::Command, 0, 0, id});
}

void WebHost::showBoard() {
    // A replay's board is always a chosen one: the replay chose it.
    const std::optional<std::uint32_t> board =
        replay_ ? replay_->program().boardInPlay() : program_.chosenBoard();
    const std::int64_t shown = board ? static_cast<std::int64_t>(*board) : -1;
    const bool replay = replay_ != nullptr;
    if (shown == boardShown_ && replay == replayShown_)
        return;
    boardShown_ = shown;
    replayShown_ = replay;
    webShowBoard(static_cast<double>(shown), replay ? 1 : 0);
}

} // namespace quorvel
