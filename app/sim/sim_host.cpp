// SimHost: the game's requests become trace lines; time passes only when the script says.
#include "app/sim/sim_host.h"

#include <algorithm>

#include "app/sim/screen.h"
#include "app/sim/sim_files.h"
#include "res/embedded.h"
#include "seam/memory_file.h"

namespace quorvel::sim {

namespace {

// Indexed by resource id less IDW_TICK, so the order here has to follow the ids; playSound tests
// the range before it looks a name up.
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

// An OK box takes only Ok, and a yes/no box takes anything but Ok.
bool fits(BoxAnswer answer, BoxButtons buttons) {
    return buttons == BoxButtons::Ok ? answer == BoxAnswer::Ok : answer != BoxAnswer::Ok;
}

} // namespace

SimHost::SimHost(std::string scoreDir, std::ostream* trace)
    : scoreFilePath_(std::move(scoreDir) + "/Quorvel.hsc"), trace_(trace) {}

void SimHost::queueAnswer(BoxAnswer answer, std::int64_t holdMs, int line) {
    answers_.push_back({answer, holdMs, line});
}

// An entry without a text stands for a cancelled dialog; askName hands it to the game as it is.
void SimHost::queueName(std::optional<std::string> text) {
    names_.push_back(std::move(text));
}

// Creation, destruction and the end of the loop have pump calls of their own; other kinds go
// through deliver. Only creation can report a failure.
bool SimHost::dispatch(const WindowMessage& message) {
    switch (message.kind) {
    case WindowMessage::Kind::Create:
        return pump.create();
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
    return true;
}

void SimHost::deliverRepaints() {
    pump.deliverRepaints();
}

// With a period of 100 due at 100, a run to 250 delivers timers at 100 and 200, leaves the next
// due at 300 and ends with the clock at 250. A handler that opens a box comes back in here through
// messageBox, so quit, timer and due time are tested afresh on each turn.
void SimHost::runUntil(std::int64_t end) {
    deliverRepaints();
    while (!quitPosted() && timer_ && timer_->due <= end) {
        const std::int64_t due = timer_->due;
        // A sleep or a nested run may have carried the clock past the due time already; a late
        // timer is then delivered at the present time, and the clock never goes back.
        now_ = std::max(now_, due);
        // Re-armed before the handler runs, so a handler that sets the timer anew wins.
        timer_->due = due + timer_->period;
        dispatch({WindowMessage::Kind::Timer});
        deliverRepaints();
    }
    now_ = std::max(now_, end);
}

// Quit is tested besides the timer, since a handler could still set a timer after postQuit has
// cleared it.
std::optional<int> SimHost::timerPeriod() const {
    if (!timer_ || quitPosted())
        return std::nullopt;
    return timer_->period;
}

void SimHost::emit(JsonLine& line) {
    if (trace_)
        writeTraceLine(*trace_, line.close());
}

// Replaces any earlier timer and counts from the present: 100 ms set at 500 is first due at 600.
void SimHost::setTimer(int ms) {
    timer_ = Timer{ms, now_ + ms};
    if (tracing()) {
        JsonLine line(now_, "set-timer");
        emit(line.number("ms", ms));
    }
}

void SimHost::killTimer() {
    timer_.reset();
    if (tracing()) {
        JsonLine line(now_, "kill-timer");
        emit(line);
    }
}

void SimHost::invalidate() {
    if (tracing()) {
        JsonLine line(now_, "invalidate");
        emit(line);
    }
}

void SimHost::present(const Canvas& backBuffer) {
    if (tracing()) {
        JsonLine line(now_, "present");
        emit(line.text("screen", screenText(backBuffer)));
    }
}

void SimHost::checkMenuItem(int id, bool checked) {
    if (tracing()) {
        JsonLine line(now_, "check");
        emit(line.number("id", id).flag("checked", checked));
    }
}

ByteView SimHost::sheetResource() {
    return embeddedSheet();
}

std::optional<SoundClip> SimHost::loadSound(int id) {
    // The range is tested first, which keeps the index into soundMissing from going negative. A
    // sound marked missing gives the same answer as an unknown id.
    if (id < IDW_TICK || id > IDW_OVER || soundMissing[static_cast<std::size_t>(id - IDW_TICK)])
        return std::nullopt;
    return embeddedSoundClip(id);
}

void SimHost::playSound(const SoundClip& clip, SoundMode mode) {
    if (!tracing())
        return;
    JsonLine line(now_, "sound");
    if (clip.id >= IDW_TICK && clip.id <= IDW_OVER)
        line.text("name", WAVE_NAMES[clip.id - IDW_TICK]);
    else
        line.number("name", clip.id);
    emit(line.text("mode", modeName(mode)));
}

void SimHost::stopSound() {
    if (tracing()) {
        JsonLine line(now_, "stop-sound");
        emit(line);
    }
}

BoxAnswer SimHost::messageBox(const std::string& text, const std::string& caption,
                              BoxButtons buttons) {
    const bool yesNo = buttons == BoxButtons::YesNo;
    // With no answer queued, the box is agreed to at once: Yes or Ok, held for no time.
    QueuedAnswer taken{yesNo ? BoxAnswer::Yes : BoxAnswer::Ok, 0, 0};
    if (!answers_.empty()) {
        taken = answers_.front();
        answers_.pop_front();
        if (!fits(taken.answer, buttons)) {
            ScriptError error{taken.line, std::string("answer '") + answerWord(taken.answer) +
                                              "' does not fit the " + (yesNo ? "yes/no" : "OK") +
                                              " box '" + caption + "'"};
            if (!checkOnly)
                throw error;
            // Only the first misfit is kept. The answer is then swapped for one that fits, so the
            // game gets a valid result and runs on until the caller looks at misfit.
            if (!misfit)
                misfit = std::move(error);
            taken.answer = yesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
        }
    }
    // The box's own loop: timers and paints go on while it is open.
    runUntil(now_ + taken.holdMs);
    // Traced once the hold is over, so the lines of timers and paints during the hold come before
    // the box's own, which bears the time it closed.
    if (tracing()) {
        JsonLine line(now_, "box");
        emit(line.text("caption", caption)
                 .text("text", text)
                 .text("buttons", yesNo ? "yesno" : "ok")
                 .text("answer", answerWord(taken.answer)));
    }
    return taken.answer;
}

std::optional<std::string> SimHost::askName(const std::string& prefill) {
    // With no name queued, the dialog is accepted with its prefill unchanged.
    std::optional<std::string> outcome = prefill;
    if (!names_.empty()) {
        outcome = std::move(names_.front());
        names_.pop_front();
    }
    // No time passes, but pending repaints and timers already due are delivered, as under an open
    // box.
    runUntil(now_);
    if (tracing()) {
        JsonLine line(now_, "dialog");
        line.text("prefill", prefill).text("answer", outcome ? "ok" : "cancel");
        // A cancelled dialog writes null, which keeps it apart from one accepted with an empty
        // name.
        if (outcome)
            line.text("text", *outcome);
        else
            line.null("text");
        emit(line);
    }
    return outcome;
}

// The trace line bears the time the sleep began. Timers falling due meanwhile are not delivered
// here but wait for the next runUntil; a negative length leaves the clock alone.
void SimHost::sleepMs(int ms) {
    if (tracing()) {
        JsonLine line(now_, "sleep");
        emit(line.number("ms", ms));
    }
    now_ += std::max(ms, 0);
}

void SimHost::postQuit(int code) {
    // From here on quitPosted is true, which ends a runUntil loop further up the call stack at its
    // next test.
    quitCode_ = code;
    timer_.reset();
    if (tracing()) {
        JsonLine line(now_, "quit");
        emit(line.number("code", code));
    }
}

std::uint32_t SimHost::calendarSeconds() {
    // Whole seconds only: a base of 1000 with the clock at 2999 ms gives 1002. The sum is made in
    // 64 bits and its low 32 are kept.
    return static_cast<std::uint32_t>(clockBase + static_cast<std::uint64_t>(now_ / 1000));
}

OpenedFile SimHost::openScoreFile(FileOpen how) {
    if (scratchScoreFile) {
        std::optional<std::vector<std::uint8_t>>& file = *scratchScoreFile;
        // Refuses both mismatches in one test: creating a file that exists, and opening one that
        // does not.
        if (file.has_value() == (how == FileOpen::CreateNew))
            return nullptr;
        if (!file)
            file.emplace();
        return std::make_unique<MemoryFile>(*file);
    }
    return openScoreFileAt(scoreFilePath_, how);
}

} // namespace quorvel::sim
