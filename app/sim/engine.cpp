// The engine: each script line checked, then run, then the repaint it leaves delivered.
#include "app/sim/engine.h"

#include <cstdint>

#include "app/sim/sim_files.h"

namespace quorvel::sim {

Engine::Engine(std::string scoreDir, std::ostream* trace) : host_(std::move(scoreDir), trace) {}

bool Engine::fail(int line, std::string reason) {
    error_ = ScriptError{line, std::move(reason)};
    return false;
}

bool Engine::run(std::istream& script) {
    std::string line;
    while (std::getline(script, line))
        if (!runLine(line))
            return false;
    return !error_;
}

bool Engine::runLine(std::string_view text) {
    if (error_)
        return false;
    ++line_;
    const ParsedLine parsed = parseLine(text);
    if (!parsed.error.empty())
        return fail(line_, parsed.error);
    if (!parsed.command)
        return true;
    if (std::string reason = refusal(*parsed.command); !reason.empty())
        return fail(line_, std::move(reason));
    try {
        execute(*parsed.command);
    } catch (const ScriptError& error) {
        return fail(error.line, error.reason);
    }
    if (host_.misfit)
        return fail(host_.misfit->line, host_.misfit->reason);
    return !error_;
}

std::string Engine::refusal(const Command& command) const {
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
        return started_ && !backBuffer() ? "'image' without a back buffer" : "";
    default:
        return "";
    }
}

void Engine::execute(const Command& command) {
    if (impliesStart(command.op) && !started_) {
        start();
        if (ended_ && command.op != Op::Dump && command.op != Op::Image)
            return;
    }
    switch (command.op) {
    case Op::Client:
        host_.client = {static_cast<int>(command.first), static_cast<int>(command.second)};
        return;
    case Op::Clock:
        host_.clockBase = static_cast<std::uint32_t>(command.first);
        return;
    case Op::MissingSound:
        host_.soundMissing[static_cast<std::size_t>(command.first - IDW_TICK)] = true;
        return;
    case Op::Answer:
        host_.queueAnswer(command.answer, command.first, line_);
        return;
    case Op::Name:
        host_.queueName(command.text);
        return;
    case Op::NameCancel:
        host_.queueName(std::nullopt);
        return;
    case Op::Start:
        start();
        return;
    case Op::Wait:
        host_.runUntil(host_.now() + command.first);
        break;
    case Op::Click:
        host_.dispatch(
            {WindowMessage::Kind::LeftButton, clickWord(command.first), clickWord(command.second)});
        break;
    case Op::Menu:
        host_.dispatch({WindowMessage::Kind::Command, 0, 0, static_cast<int>(command.first)});
        break;
    case Op::Key:
        host_.dispatch({WindowMessage::Kind::Key, 0, 0, 0, command.key});
        break;
    case Op::Paint:
        host_.dispatch({WindowMessage::Kind::Paint});
        break;
    case Op::Close:
        host_.dispatch({WindowMessage::Kind::Destroy});
        break;
    case Op::Dump:
        dumpState();
        return;
    case Op::Image:
        if (!backBuffer()) {
            fail(line_, "'image' without a back buffer");
            return;
        }
        // A replay being checked touches no file: its image is checked, not written.
        if (host_.checkOnly)
            return;
        if (!writePpm(*backBuffer(), command.text))
            fail(line_, "cannot write " + quoted(command.text));
        return;
    }
    finishCommand();
}

const Canvas* Engine::backBuffer() const {
    const Game* game = host_.program.game.get();
    return game && game->backBuffer ? &*game->backBuffer : nullptr;
}

void Engine::start() {
    started_ = true;
    if (!host_.dispatch({WindowMessage::Kind::Create})) {
        // No window: the program returns at once, without its loop or saving.
        ended_ = true;
        JsonLine line(host_.now(), "exit");
        host_.emit(line.number("code", 0));
        return;
    }
    // Showing the window sends the first paint, which sets up the first game.
    host_.dispatch({WindowMessage::Kind::Paint});
    finishCommand();
}

void Engine::finishCommand() {
    host_.deliverRepaints();
    if (host_.quitPosted() && !ended_) {
        host_.dispatch({WindowMessage::Kind::AfterLoop});
        ended_ = true;
        JsonLine line(host_.now(), "exit");
        host_.emit(line.number("code", host_.quitCode()));
    }
}

void Engine::dumpState() {
    if (!host_.tracing())
        return;
    JsonLine line(host_.now(), "state");
    appendState(line, host_);
    host_.emit(line);
}

} // namespace quorvel::sim
