// The walker: each script line checked, then run, then the repaint it leaves delivered.
#include "replay/walker.h"

#include <cstdint>

namespace quorvel::replay {

ScriptRun::ScriptRun(TraceSink* trace, ScriptOutput* output) : window_(trace), output_(output) {}

// The first failure wins: error_ is set once, so a later fail() on the same run changes neither
// its line nor its reason. It returns false so callers can return its result directly.
bool ScriptRun::fail(int line, std::string reason) {
    if (!error_)
        error_ = ScriptError{line, std::move(reason)};
    // Whatever of the program is still under way finishes unseen.
    window_.halt(std::nullopt);
    return false;
}

// The error carries the line of the queued answer that did not fit, which can be earlier than the
// command that opened the box.
bool ScriptRun::misfit() {
    if (window_.misfit())
        return fail(window_.misfit()->line, window_.misfit()->reason);
    return true;
}

bool ScriptRun::runLine(std::string_view text) {
    if (error_)
        return false;
    const ParsedLine parsed = parseLine(text);
    // Lines without a command count too, so errors name the line's place in the script; begin()
    // stores the number itself for a command.
    const int line = line_ + 1;
    if (!parsed.error.empty()) {
        line_ = line;
        return fail(line, parsed.error);
    }
    if (!parsed.command) {
        line_ = line;
        // The replay's format is named before its first command.
        if (!commandSeen_)
            if (std::optional<std::string> refusal = formatRefusal(text);
                refusal && !refusal->empty())
                return fail(line, std::move(*refusal));
        return true;
    }
    if (!begin(*parsed.command, line))
        return false;
    // Only a wait leaves wait_ set here. For other commands execute() has already finished the
    // work, and endWait() just checks for a misfit.
    if (wait_)
        window_.end(*wait_);
    return endWait();
}

bool ScriptRun::begin(const Command& command, int line) {
    if (error_)
        return false;
    line_ = line;
    commandSeen_ = true;
    // Checked before execute(), so a refused command never reaches the program.
    if (std::string reason = refusal(command); !reason.empty())
        return fail(line_, std::move(reason));
    execute(command);
    // error_ is tested as well because execute() can fail by itself, as an image does, with no
    // misfit in the window.
    return misfit() && !error_;
}

// Call this only after the window has ended the hold: the window tracks holds by pointer, and
// reset() destroys the one it was given. The repaint and exit check that other commands get in
// execute() happen here for a wait.
bool ScriptRun::endWait() {
    if (wait_) {
        wait_.reset();
        finishCommand();
    }
    return misfit() && !error_;
}

// An empty string means accepted. The ended check comes first, so a 'client' after the exit is
// refused as after the end, not as after start.
std::string ScriptRun::refusal(const Command& command) const {
    const std::string word = "'" + std::string(opName(command.op)) + "'";
    if (ended_ && command.op != Op::Dump && command.op != Op::Image)
        return word + " after the program has ended";
    switch (command.op) {
    case Op::Client:
    case Op::Clock:
    case Op::MissingSound:
        return started_ ? word + " after start" : "";
    case Op::Start:
        return started_ ? "second 'start'" : "";
    case Op::Image:
        // Before the start, the implied start's first paint makes the back buffer.
        return started_ && !window_.backBuffer() ? "'image' without a back buffer" : "";
    default:
        return "";
    }
}

void ScriptRun::execute(const Command& command) {
    if (impliesStart(command.op) && !started_) {
        start();
        // refusal() ran before this implied start, so a program that quits while starting is
        // caught here and the command is dropped without an error.
        if (ended_ && command.op != Op::Dump && command.op != Op::Image)
            return;
    }
    switch (command.op) {
    case Op::Client:
        window_.client = {static_cast<int>(command.first), static_cast<int>(command.second)};
        return;
    case Op::Clock:
        window_.clockBase = static_cast<std::uint32_t>(command.first);
        return;
    case Op::MissingSound:
        // Slots count from IDW_TICK: id 132 gives slot 2 of the four.
        window_.soundMissing[static_cast<std::size_t>(command.first - IDW_TICK)] = true;
        return;
    case Op::Answer:
        // The line goes along so that a misfit found later, when a box takes the answer, can name
        // it.
        window_.queueAnswer(command.answer, command.first, line_);
        return;
    case Op::Name:
        window_.queueName(command.text);
        return;
    case Op::NameCancel:
        window_.queueName(std::nullopt);
        return;
    case Op::Start:
        start();
        return;
    case Op::Wait:
        // Its end is fixed as it begins: time a box or a pause took before it is not in it.
        wait_.emplace(Hold{window_.now() + command.first});
        // Returns with the hold under way and finishCommand() not yet run; at time 5000 a wait of
        // 200 ends at 5200.
        window_.begin(*wait_);
        return;
    case Op::Click:
        window_.dispatch(
            {WindowMessage::Kind::LeftButton, clickWord(command.first), clickWord(command.second)});
        break;
    case Op::Menu:
        window_.dispatch({WindowMessage::Kind::Command, 0, 0, static_cast<int>(command.first)});
        break;
    case Op::Key:
        window_.dispatch({WindowMessage::Kind::Key, 0, 0, 0, command.key});
        break;
    case Op::Paint:
        window_.dispatch({WindowMessage::Kind::Paint});
        break;
    case Op::Close:
        window_.dispatch({WindowMessage::Kind::Destroy});
        break;
    case Op::Dump:
        if (output_)
            output_->dump(window_);
        return;
    case Op::Image:
        // Checked again because refusal() lets an image through before the start, and the buffer
        // is dereferenced below.
        if (!window_.backBuffer()) {
            fail(line_, "'image' without a back buffer");
            return;
        }
        if (output_)
            if (std::string reason = output_->image(*window_.backBuffer(), command.text);
                !reason.empty())
                fail(line_, std::move(reason));
        return;
    }
    // Reached only by the cases that break, those that sent the program a message.
    finishCommand();
}

void ScriptRun::start() {
    started_ = true;
    window_.dispatch({WindowMessage::Kind::Create});
    // Showing the window sends the first paint, which sets up the first game.
    window_.dispatch({WindowMessage::Kind::Paint});
    finishCommand();
}

void ScriptRun::finishCommand() {
    // Repaints go first, so a quit posted while painting is noticed by the check below.
    window_.deliverRepaints();
    if (window_.quitPosted() && !ended_) {
        // Sent before the exit line is built, so that line comes after whatever this handler
        // traces and takes its time and code afterwards.
        window_.dispatch({WindowMessage::Kind::AfterLoop});
        ended_ = true;
        JsonLine line(window_.now(), "exit");
        window_.emit(line.number("code", window_.quitCode()));
    }
}

} // namespace quorvel::replay
