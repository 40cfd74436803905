// Pump: the message order of the Windows program, which every front end's messages follow.
#include "program/pump.h"

#include <cassert>
#include <optional>
#include <utility>

namespace quorvel {

namespace {

using Kind = WindowMessage::Kind;

// A key as the simulator's script writes it. A pause is written by what it does, as P (see
// deliver), since a window hidden pauses too and P does nothing while the window is hidden.
std::optional<std::string> keyLine(Key key) {
    for (const KeyWord& word : KEY_WORDS)
        if (word.key == key && word.key != Key::P)
            return "key " + std::string(word.word);
    return std::nullopt;
}

} // namespace

const char* answerWord(BoxAnswer answer) {
    switch (answer) {
    case BoxAnswer::Ok:
        return "ok";
    case BoxAnswer::Yes:
        return "yes";
    case BoxAnswer::No:
        return "no";
    }
    return "ok";
}

void Pump::create() {
    [[maybe_unused]] const bool created = handle({WindowMessage::Kind::Create});
    assert(created);
}

void Pump::showWindow() {
    // As UpdateWindow does.
    repaintPending_ = true;
    deliverRepaints();
}

void Pump::deliver(const WindowMessage& message) {
    // A message and the repaints it brings take no game time.
    const Frozen frozen(*this);
    if (message.kind == WindowMessage::Kind::Paint) {
        repaintPending_ = true;
        deliverRepaints();
        return;
    }
    const unsigned generation = timerGeneration_;
    deliverRepaints();
    // A paint that stopped or set the timer anew (the finish run does) came before this tick
    // was due, so the tick is gone.
    if (quitPosted_ ||
        (message.kind == WindowMessage::Kind::Timer && generation != timerGeneration_))
        return;
    const Handling handling = handlingOf(message);
    const std::optional<std::string>& input = handling.line;
    if (input)
        recorder_.inputBegins(*input, clock_.now(0), clock_.ticks());
    const bool paused = program_.paused();
    handle(message, handling);
    // As on Windows, a repaint asked for by a handler is the next message handled.
    deliverRepaints();
    if (input)
        recorder_.inputEnds(clock_.now(0));
    else if (program_.paused() != paused) {
        recorder_.inputBegins("key P", clock_.now(0), clock_.ticks());
        recorder_.inputEnds(clock_.now(0));
    }
}

Pump::Frozen::Frozen(Pump& pump) : pump_(pump) {
    if (pump_.frozen_++ == 0)
        pump_.clock_.pause(pump_.realMs());
}

Pump::Frozen::~Frozen() {
    if (--pump_.frozen_ == 0)
        pump_.clock_.resume(pump_.realMs());
}

void Pump::destroy() {
    handle({WindowMessage::Kind::Destroy});
}

void Pump::afterLoop() {
    handle({WindowMessage::Kind::AfterLoop});
}

void Pump::deliverRepaints() {
    while (repaintPending_ && !quitPosted_) {
        repaintPending_ = false;
        handle({WindowMessage::Kind::Paint});
    }
}

bool Pump::handle(const WindowMessage& message) {
    return handle(message, handlingOf(message));
}

bool Pump::handle(const WindowMessage& message, const Handling& handling) {
    if (observer_)
        observer_->beforeMessage(message);
    bool result = false;
    {
        const Frozen frozen(*this);
        if (message.kind == Kind::Timer)
            clock_.tick();
        ++depth_;
        result = handling.run();
        --depth_;
        noticeGame();
    }
    if (observer_)
        observer_->afterMessage(message);
    return result;
}

Pump::Handling Pump::handlingOf(const WindowMessage& message) {
    const auto done = [](auto&& handler) {
        return [handler] {
            handler();
            return true;
        };
    };
    switch (message.kind) {
    case Kind::Create:
        return {[this] { return program_.onCreate(*this); }};
    case Kind::Paint:
        return {done([this] { program_.onPaint(*this); })};
    case Kind::Timer:
        return {done([this] { program_.onTimer(*this); })};
    case Kind::LeftButton:
        return {
            done([this, x = message.x, y = message.y] { program_.onLeftButtonDown(*this, x, y); }),
            "click " + std::to_string(message.x) + " " + std::to_string(message.y)};
    case Kind::Command:
        return {done([this, id = message.id] { program_.onCommand(*this, id); }),
                "menu " + std::to_string(message.id)};
    case Kind::Destroy:
        return {done([this] { program_.onDestroy(*this); })};
    case Kind::AfterLoop:
        return {done([this] { program_.afterMessageLoop(*this); })};
    case Kind::Key:
        return {done([this, key = message.key] { program_.onKey(*this, key); }),
                keyLine(message.key)};
    case Kind::WindowHidden:
        return {done([this, hidden = message.id != 0] { program_.onWindowHidden(*this, hidden); })};
    case Kind::DialogShown:
        return {done([this, shown = message.id != 0] { program_.onDialogShown(*this, shown); })};
    case Kind::PlayBoard:
        return {done([this, board = message.board] { program_.playBoard(*this, board); })};
    case Kind::TodaysBoard:
        return {done([this] { program_.playBoard(*this, todaysBoard(calendarSeconds())); })};
    }
    return {done([] {})};
}

void Pump::noticeGame() {
    const Game* game = program_.game.get();
    if (!game)
        return;
    if (game->gamesStarted != gamesSeen_) {
        gamesSeen_ = game->gamesStarted;
        recorder_.newGame(game->boardNumber, game->difficulty, game->soundSetting, clock_.now(0),
                          clock_.ticks());
    }
    // The game is over once its scores are entered, boxes and all.
    if (depth_ == 0 && game->gamesStarted > 0 && game->overState == ScoresDone)
        recorder_.gameEnds(clock_.now(0));
}

void Pump::adopt(Pump& other, std::int64_t otherReal) {
    recorder_ = other.recorder_;
    gamesSeen_ = other.gamesSeen_;
    clock_ = other.clock_;
    clock_.pause(otherReal);
    clock_.resume(realMs());
    ++timerGeneration_;
}

std::string Pump::replayScript() {
    return recorder_.script(clockMs());
}

BoxAnswer Pump::messageBox(const std::string& text, const std::string& caption,
                           BoxButtons buttons) {
    const std::size_t slot = recorder_.boxOpens();
    const std::int64_t opened = clock_.now(0);
    // Ticks come in the box's loop.
    const BoxAnswer answer =
        whileTimeRuns([&] { return ForwardingHost::messageBox(text, caption, buttons); });
    recorder_.boxCloses(slot, std::string("answer ") + answerWord(answer) + " " +
                                  std::to_string(clock_.now(0) - opened));
    return answer;
}

std::optional<std::string> Pump::askName(const std::string& prefill) {
    const std::size_t slot = recorder_.boxOpens();
    const std::int64_t opened = clock_.now(0);
    std::optional<std::string> name =
        whileTimeRuns([&] { return ForwardingHost::askName(prefill); });
    // The simulator's dialog takes no time.
    clock_.rewind(opened);
    // A script line ends at a line break, which no name field holds anyway.
    recorder_.boxCloses(slot, name ? "name " + name->substr(0, name->find_first_of("\r\n"))
                                   : std::string("name-cancel"));
    return name;
}

void Pump::sleepMs(int ms) {
    ForwardingHost::sleepMs(ms);
    clock_.slept(ms);
}

void Pump::setTimer(int ms) {
    ++timerGeneration_;
    clock_.timerSet(ms);
    ForwardingHost::setTimer(ms);
}

void Pump::killTimer() {
    ++timerGeneration_;
    clock_.timerKilled();
    ForwardingHost::killTimer();
}

void Pump::invalidate() {
    repaintPending_ = true;
    ForwardingHost::invalidate();
}

void Pump::postQuit(int code) {
    quitPosted_ = true;
    ForwardingHost::postQuit(code);
}

} // namespace quorvel
