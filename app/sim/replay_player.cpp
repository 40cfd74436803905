// ReplayPlayer: the script's commands run on the window's own timer as game time reaches them.
#include "app/sim/replay_player.h"

#include <algorithm>
#include <string>

#include "app/sim/replay.h"
#include "seam/memory_file.h"

namespace quorvel::sim {

// Plays a checked script in real time on a front end's window. ReplayPlayer::open() turns the text
// into commands, and advance() runs those whose game time, due_, has come, then tells the caller
// how long to wait. run() passes each one to the pump or sets it up in ReplayWindow, whose queued
// answers and names are used up when the program asks for a box or a name. A box holds its command
// open through the window's own loop, so advance() can be entered again from within itself.
std::optional<SoundClip> ReplayWindow::loadSound(int id) {
    if (id >= IDW_TICK && id <= IDW_OVER && soundMissing[static_cast<std::size_t>(id - IDW_TICK)])
        return std::nullopt;
    return ForwardingHost::loadSound(id);
}

BoxAnswer ReplayWindow::messageBox(const std::string&, const std::string&, BoxButtons buttons) {
    // With nothing queued the box closes at once with Yes or OK, whichever its buttons offer.
    Answer taken{buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok, 0};
    if (!answers_.empty()) {
        taken = answers_.front();
        answers_.pop_front();
    }
    // Held as long as the box was open in play, in game time: a late tick is waited for.
    const std::int64_t until = pump->clockMs() + taken.holdMs;
    // The clock is read again after each hold: if it has moved 4800 of 5000 ms, the next hold asks
    // for 200. A quit during the hold ends the wait early.
    for (std::int64_t now = pump->clockMs(); now < until && !quit; now = pump->clockMs())
        hold_(static_cast<int>(std::min<std::int64_t>(until - now, 1 << 30)));
    return taken.answer;
}

std::optional<std::string> ReplayWindow::askName(const std::string& prefill) {
    // The prefill stands when no name is queued; a queued nullopt is a cancelled dialog and is
    // returned as such.
    std::optional<std::string> outcome = prefill;
    if (!names_.empty()) {
        outcome = std::move(names_.front());
        names_.pop_front();
    }
    return outcome;
}

void ReplayWindow::postQuit(int) {
    // ended() and the box loop read this flag; the real window has its timer stopped but is not
    // told to quit.
    quit = true;
    ForwardingHost::killTimer();
}

std::uint32_t ReplayWindow::calendarSeconds() {
    // Whole seconds of game time are added to the base, so base 100 at 2500 ms gives 102; the sum
    // wraps at 32 bits.
    return static_cast<std::uint32_t>(clockBase +
                                      static_cast<std::uint64_t>(pump->clockMs() / 1000));
}

OpenedFile ReplayWindow::openScoreFile(FileOpen how) {
    // CreateNew fails when the file exists, and the other modes fail when it does not, so past
    // this test a missing file is about to be created.
    if (scores_.has_value() == (how == FileOpen::CreateNew))
        return nullptr;
    if (!scores_)
        scores_.emplace();
    return std::make_unique<MemoryFile>(*scores_);
}

std::variant<std::unique_ptr<ReplayPlayer>, ScriptError>
ReplayPlayer::open(std::string_view script, Host& window, ReplayWindow::Hold hold) {
    if (std::optional<ScriptError> error = checkReplay(script))
        return *error;
    std::vector<Command> commands;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        if (const ParsedLine parsed = parseLine(script.substr(0, end)); parsed.command)
            commands.push_back(*parsed.command);
        // A last line without a line feed gives npos, and the whole rest is removed; otherwise the
        // line feed goes with its line.
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    }
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<ReplayPlayer>(
        new ReplayPlayer(window, std::move(hold), std::move(commands)));
}

ReplayPlayer::ReplayPlayer(Host& window, ReplayWindow::Hold hold, std::vector<Command> commands)
    : window_(window, std::move(hold)), commands_(std::move(commands)) {
    // pump_ is built from window_, so the link back can be set only once both exist. Boxes and the
    // calendar read the clock through it.
    window_.pump = &pump_;
}

std::optional<int> ReplayPlayer::advance() {
    // A box held by the last command runs the window's loop, which may call again.
    if (running_)
        return 1;
    // Must be cleared on each way out of the loop, or later calls would return 1 and run nothing.
    running_ = true;
    while (!ended()) {
        const Command& command = commands_[next_];
        if (command.op == Op::Wait) {
            // Waits add up without running anything: in a started replay, 500 and then 250 put the
            // next command 750 ms after the old due_.
            due_ += command.first;
            ++next_;
            continue;
        }
        const std::int64_t now = pump_.clockMs();
        if (started_ && now < due_) {
            running_ = false;
            return static_cast<int>(std::min<std::int64_t>(due_ - now, 1 << 30));
        }
        ++next_;
        run(command);
    }
    running_ = false;
    // Without this the game would go on ticking after the script's last line.
    window_.killTimer();
    return std::nullopt;
}

void ReplayPlayer::start() {
    started_ = true;
    if (!pump_.create()) {
        // A failed create counts as a quit, so ended() turns true and advance() stops.
        window_.quit = true;
        return;
    }
    pump_.showWindow();
}

void ReplayPlayer::run(const Command& command) {
    if (impliesStart(command.op) && !started_)
        start();
    // Game time a box held by the command took: quorvel-sim's clock runs on by as much.
    const std::int64_t before = pump_.clockMs();
    switch (command.op) {
    case Op::Client:
        window_.client = {static_cast<int>(command.first), static_cast<int>(command.second)};
        break;
    case Op::Clock:
        window_.clockBase = static_cast<std::uint32_t>(command.first);
        break;
    case Op::MissingSound:
        // parseLine() has limited the number to IDW_TICK..IDW_OVER, which keeps the index inside
        // the array.
        window_.soundMissing[static_cast<std::size_t>(command.first - IDW_TICK)] = true;
        break;
    case Op::Start:
        start();
        break;
    case Op::Answer:
        window_.queueAnswer(command.answer, command.first);
        break;
    case Op::Name:
        window_.queueName(command.text);
        break;
    case Op::NameCancel:
        window_.queueName(std::nullopt);
        break;
    case Op::Click:
        pump_.deliver(
            {WindowMessage::Kind::LeftButton, clickWord(command.first), clickWord(command.second)});
        break;
    case Op::Menu:
        pump_.deliver({WindowMessage::Kind::Command, 0, 0, static_cast<int>(command.first)});
        break;
    case Op::Key: {
        WindowMessage press{WindowMessage::Kind::Key};
        press.key = command.key;
        pump_.deliver(press);
        break;
    }
    case Op::Paint:
        pump_.deliver({WindowMessage::Kind::Paint});
        break;
    case Op::Close:
        pump_.destroy();
        break;
    // advance() takes Wait itself, and Dump and Image have no effect in a played replay.
    case Op::Wait:
    case Op::Dump:
    case Op::Image:
        break;
    }
    // A box held for 300 ms moves a due_ of 1000 to 1300, so a following wait of 200 aims at 1500,
    // not 1200.
    due_ += std::max<std::int64_t>(pump_.clockMs() - before, 0);
}

} // namespace quorvel::sim
