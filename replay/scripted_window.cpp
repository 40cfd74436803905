// ScriptedWindow: the game's requests become trace lines; time passes only when the script says.
#include "replay/scripted_window.h"

#include <algorithm>

#include "res/embedded.h"
#include "seam/memory_file.h"

namespace quorvel::replay {

namespace {

// Stands in for the game's window on a virtual clock: requests are traced when tracing is on,
// pictures, sounds and holds go to a stage when one shows them, and boxes and names are answered
// from queues. The clock moves in step(), which fires the timer up to a Hold's end and then jumps
// there. Waits, boxes, name dialogs and sleeps go through begin() and end() around a Hold, and
// these nest when a timer's handler opens another. Once halt() is called, ticks cease and the
// clock stands, so open holds unwind at once.
constexpr const char* WAVE_NAMES[] = {"WAVE_TICK", "WAVE_ZERO", "WAVE_FLOW", "WAVE_OVER"};

const char* modeName(SoundMode mode) {
    switch (mode) {
    case SoundMode::Once:
        return "once";
    case SoundMode::Loop:
        return "loop";
    case SoundMode::Sync:
        return "sync";
    }
    return "?";
}

// A yes/no box takes either answer but Ok; an OK box takes Ok alone.
bool fits(BoxAnswer answer, BoxButtons buttons) {
    return buttons == BoxButtons::Ok ? answer == BoxAnswer::Ok : answer != BoxAnswer::Ok;
}

} // namespace

ScriptedWindow::ScriptedWindow(TraceSink* trace) : trace_(trace) {}

void ScriptedWindow::queueAnswer(BoxAnswer answer, std::int64_t holdMs, int line) {
    answers_.push_back({answer, holdMs, line});
}

void ScriptedWindow::queueName(std::optional<std::string> text) {
    names_.push_back(std::move(text));
}

void ScriptedWindow::dispatch(const WindowMessage& message) {
    switch (message.kind) {
    case WindowMessage::Kind::Create:
        pump.create();
        break;
    case WindowMessage::Kind::Destroy:
        pump.destroy();
        break;
    case WindowMessage::Kind::AfterLoop:
        pump.afterLoop();
        break;
    default:
        pump.deliver(message);
        break;
    }
}

void ScriptedWindow::deliverRepaints() {
    pump.deliverRepaints();
}

void ScriptedWindow::begin(Hold& hold) {
    // Keeps a pointer to the caller's Hold, which must stay in place until end() takes it off the
    // list.
    holds_.push_back(&hold);
    if (hold.ticks)
        deliverRepaints();
}

// Does one thing a call: fires one due tick and returns true, or closes the hold and returns
// false. With a 50 ms timer due at 50 and a hold from 0 to 120, it ticks at 50 and 100, then sets
// the clock to 120.
bool ScriptedWindow::step(Hold& hold) {
    if (hold.done)
        return false;
    // A tick due exactly at the hold's end still belongs to it.
    if (!halted_ && hold.ticks && !quitPosted() && timer_ && timer_->due <= hold.end) {
        const std::int64_t due = timer_->due;
        // A timer that fell behind during a hold without ticks fires now, as the clock does not go
        // back. At 230 with a 50 ms timer due at 100, three ticks follow at 230, for 100, 150 and
        // 200, and the next is due at 250.
        now_ = std::max(now_, due);
        // Re-armed before the handler runs, so a handler that sets the timer anew wins.
        timer_->due = due + timer_->period;
        dispatch({WindowMessage::Kind::Timer});
        deliverRepaints();
        return true;
    }
    if (!halted_)
        now_ = std::max(now_, hold.end);
    hold.done = true;
    return false;
}

// Plays out what is left of the hold before forgetting it. The hold must have gone through
// begin(), since the erase relies on finding it.
void ScriptedWindow::end(Hold& hold) {
    runThrough(hold);
    holds_.erase(std::find(holds_.begin(), holds_.end(), &hold));
}

// Uses the tick test of step() without firing anything; an overdue timer counts as due now.
std::int64_t ScriptedWindow::nextEvent(const Hold& hold) const {
    if (hold.ticks && !quitPosted() && timer_ && timer_->due <= hold.end)
        return std::max(now_, timer_->due);
    return std::max(now_, hold.end);
}

bool ScriptedWindow::still(const Hold& hold) const {
    return !hold.ticks || quitPosted() || !timer_ || timer_->due > hold.end;
}

void ScriptedWindow::runThrough(Hold& hold) {
    while (step(hold)) {
    }
}

void ScriptedWindow::runUntil(std::int64_t end) {
    Hold hold{end};
    begin(hold);
    // Written with this-> because the parameter `end` hides the method.
    this->end(hold);
}

void ScriptedWindow::holdInHandler(Hold& hold, const std::optional<ShownBox>& box) {
    begin(hold);
    if (showing()) {
        // A handler run during the stage's hold may open a box of its own, so the outer hold is
        // put back afterwards.
        Hold* const outer = std::exchange(stageHold_, &hold);
        stage->hold(box);
        stageHold_ = outer;
    }
    // What the stage left (a replay stopped, or played on at once) runs here.
    end(hold);
}

void ScriptedWindow::halt(std::optional<ScriptError> error) {
    // The first error is kept: a later halt() cannot replace it.
    if (!misfit_)
        misfit_ = std::move(error);
    halted_ = true;
}

// Gives no period once quitPosted() holds, matching step(), which then fires no timer.
std::optional<int> ScriptedWindow::timerPeriod() const {
    if (!timer_ || quitPosted())
        return std::nullopt;
    return timer_->period;
}

const Canvas* ScriptedWindow::backBuffer() const {
    const Game* game = program.game.get();
    return game && game->backBuffer ? &*game->backBuffer : nullptr;
}

void ScriptedWindow::emit(JsonLine& line) {
    if (tracing())
        trace_->write(line.close() + '\n');
}

void ScriptedWindow::setTimer(int ms) {
    // Replaces a timer already set and starts a full period from now: 50 ms set at 1000 is first
    // due at 1050.
    timer_ = Timer{ms, now_ + ms};
    if (tracing()) {
        JsonLine line(now_, "set-timer");
        emit(line.number("ms", ms));
    }
}

void ScriptedWindow::killTimer() {
    timer_.reset();
    if (tracing()) {
        JsonLine line(now_, "kill-timer");
        emit(line);
    }
}

void ScriptedWindow::invalidate() {
    if (tracing()) {
        JsonLine line(now_, "invalidate");
        emit(line);
    }
}

void ScriptedWindow::present(const Canvas& backBuffer) {
    if (showing())
        stage->present(backBuffer);
    // screenText() is worked out only for a trace, so a run without one is spared it.
    if (tracing()) {
        JsonLine line(now_, "present");
        emit(line.text("screen", screenText(backBuffer)));
    }
}

void ScriptedWindow::checkMenuItem(int id, bool checked) {
    if (tracing()) {
        JsonLine line(now_, "check");
        emit(line.number("id", id).flag("checked", checked));
    }
}

ByteView ScriptedWindow::sheetResource() {
    return embeddedSheet();
}

std::optional<SoundClip> ScriptedWindow::loadSound(int id) {
    // The range test comes first, as it guards the index into soundMissing.
    if (id < IDW_TICK || id > IDW_OVER || soundMissing[static_cast<std::size_t>(id - IDW_TICK)])
        return std::nullopt;
    return embeddedSoundClip(id);
}

void ScriptedWindow::playSound(const SoundClip& clip, SoundMode mode) {
    if (showing())
        stage->playSound(clip, mode);
    if (!tracing())
        return;
    JsonLine line(now_, "sound");
    if (clip.id >= IDW_TICK && clip.id <= IDW_OVER)
        line.text("name", WAVE_NAMES[clip.id - IDW_TICK]);
    else
        line.number("name", clip.id);
    emit(line.text("mode", modeName(mode)));
}

void ScriptedWindow::stopSound() {
    if (stage && !halted_)
        stage->stopSound();
    if (tracing()) {
        JsonLine line(now_, "stop-sound");
        emit(line);
    }
}

BoxAnswer ScriptedWindow::messageBox(const std::string& text, const std::string& caption,
                                     BoxButtons buttons) {
    const bool yesNo = buttons == BoxButtons::YesNo;
    // The answer when none is queued: Yes or Ok by the box's buttons, with no time held.
    QueuedAnswer taken{yesNo ? BoxAnswer::Yes : BoxAnswer::Ok, 0, 0};
    if (!answers_.empty() && !halted_) {
        taken = answers_.front();
        answers_.pop_front();
        // The misfit answer has already left the queue. The box is not held, shown or traced, and
        // the caller gets the default so that its code can run out.
        if (!fits(taken.answer, buttons)) {
            // The run stops before the box has any effect.
            halt(ScriptError{taken.line, std::string("answer '") + answerWord(taken.answer) +
                                             "' does not fit the " + (yesNo ? "yes/no" : "OK") +
                                             " box '" + caption + "'"});
            return yesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
        }
    }
    if (halted_)
        return taken.answer;
    // The box's own loop: timers and paints go on while it is open.
    Hold hold{now_ + taken.holdMs};
    holdInHandler(hold, ShownBox{text, caption, buttons, taken.answer});
    // Traced after the hold, so the line follows those of ticks during the box and bears its
    // closing time: opened at 1000 and held 500 ms, it is stamped 1500.
    if (tracing()) {
        JsonLine line(now_, "box");
        emit(line.text("caption", caption)
                 .text("text", text)
                 .text("buttons", yesNo ? "yesno" : "ok")
                 .text("answer", answerWord(taken.answer)));
    }
    return taken.answer;
}

std::optional<std::string> ScriptedWindow::askName(const std::string& prefill) {
    // With no name queued, the dialog is accepted with its prefill; a queued nullopt is a cancel.
    std::optional<std::string> outcome = prefill;
    if (!names_.empty() && !halted_) {
        outcome = std::move(names_.front());
        names_.pop_front();
    }
    // The dialog takes no time, but its loop delivers what is pending.
    runUntil(now_);
    if (tracing()) {
        JsonLine line(now_, "dialog");
        line.text("prefill", prefill).text("answer", outcome ? "ok" : "cancel");
        if (outcome)
            line.text("text", *outcome);
        else
            line.null("text");
        emit(line);
    }
    return outcome;
}

void ScriptedWindow::sleepMs(int ms) {
    // Traced before the hold, unlike a box, so the line bears the time at which the sleep starts.
    if (tracing()) {
        JsonLine line(now_, "sleep");
        emit(line.number("ms", ms));
    }
    if (halted_)
        return;
    // Nothing is dispatched meanwhile; a replay shown holds the picture as long.
    Hold hold{now_ + std::max(ms, 0), false};
    // The timer's due time stays put through this hold, so missed ticks are made up in the next
    // one that ticks.
    holdInHandler(hold, std::nullopt);
}

void ScriptedWindow::postQuit(int code) {
    quitCode_ = code;
    timer_.reset();
    if (tracing()) {
        JsonLine line(now_, "quit");
        emit(line.number("code", code));
    }
}

std::uint32_t ScriptedWindow::calendarSeconds() {
    // Whole seconds, rounded down: at 1999 ms the clock has gained 1. The cast wraps past
    // 4294967295 to 0.
    return static_cast<std::uint32_t>(clockBase + static_cast<std::uint64_t>(now_ / 1000));
}

OpenedFile ScriptedWindow::openScoreFile(FileOpen how) {
    // A stopped run saves nothing.
    if (halted_)
        return nullptr;
    if (scoreFileOnDisk)
        return scoreFileOnDisk(how);
    std::optional<std::vector<std::uint8_t>>& file = scoreFileInMemory;
    // Fails in two cases: creating a file that exists already, and opening one in another way
    // while there is none.
    if (file.has_value() == (how == FileOpen::CreateNew))
        return nullptr;
    if (!file)
        file.emplace();
    return std::make_unique<MemoryFile>(*file);
}

} // namespace quorvel::replay
