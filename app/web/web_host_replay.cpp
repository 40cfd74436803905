// WebHost's boards and replays: ?board=N, the File menu's boards, the line under the game, a
// replay saved, checked and played back in the canvas.
#include <emscripten.h>

#include <algorithm>

#include "app/web/web_host.h"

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
    host_.present(backBuffer);
}

void WebReplayStage::playSound(const SoundClip& clip, SoundMode mode) {
    host_.playSound(clip, mode == SoundMode::Sync ? SoundMode::Once : mode);
}

void WebReplayStage::stopSound() {
    host_.stopSound();
}

void WebReplayStage::hold(const std::optional<replay::ShownBox>&) {
    host_.holdReplay();
}

void WebHost::openReplay(const std::string& script) {
    auto opened = replay::PlaybackSession::open(script, stage_);
    if (opened.index() == 1) {
        const replay::ScriptError& error = std::get<1>(opened);
        webReplayRefused(error.line, error.reason.data(), static_cast<int>(error.reason.size()));
        return;
    }
    // The player's game waits, paused as if hidden, while the replay has the canvas.
    pump_.deliver({WindowMessage::Kind::WindowHidden, 0, 0, 1});
    replay_ = std::move(std::get<0>(opened));
    presentWhole_ = true;
    webReplayPlaying(1);
    showWhetherPaused();
    advanceReplay();
}

void WebHost::advanceReplay() {
    const std::optional<int> wait = replay_->advance(clockMs());
    if (wait)
        replayDue_ = clockMs() + *wait;
    else
        endReplay(true);
}

void WebHost::holdReplay() {
    ++replayHeld_;
    for (std::optional<int> wait = replay_->advance(clockMs()); wait;
         wait = replay_->advance(clockMs()))
        dispatch(next(*wait), false);
    --replayHeld_;
    // What the replay waited for meanwhile is due now.
    replayDue_ = clockMs();
}

void WebHost::endReplay(bool resume) {
    // A flow's sound loops: it ends with the replay, and the player's game starts its own.
    stopSound();
    replay_.reset();
    presentWhole_ = true;
    webReplayPlaying(0);
    if (!resume)
        return;
    // The player's own game again, as it was left.
    pump_.deliver({WindowMessage::Kind::WindowHidden, 0, 0, pageHidden_ ? 1 : 0});
    pump_.requestRepaint();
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
