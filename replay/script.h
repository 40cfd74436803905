// The simulator's script language: one command a line, parsed and range-checked alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "program/keys.h"
#include "res/resource.h"
#include "seam/host.h"

namespace quorvel::replay {

enum class Op {
    Client,
    Clock,
    MissingSound,
    Start,
    Wait,
    Click,
    Menu,
    Paint,
    Close,
    Answer,
    Name,
    NameCancel,
    Dump,
    Image,
    Key
};

// Client sizes the simulator accepts: the least that holds the valve, and a bound that
// keeps the back buffer within memory.
constexpr std::int64_t MIN_CLIENT_WIDTH = 165;
constexpr std::int64_t MIN_CLIENT_HEIGHT = 70;
constexpr std::int64_t MAX_CLIENT_SIDE = 4096;
// The longest wait or box hold, in virtual milliseconds.
constexpr std::int64_t MAX_HOLD_MS = 2147483647;
// The largest replay file a front end reads: a long game's replay is tens of kilobytes and
// 200,000 clicks are under 3 MB, so anything larger is refused before it is read.
constexpr std::size_t MAX_REPLAY_BYTES = 32u << 20;

struct Command {
    Op op = Op::Start;
    // The numbers in the order the line gives them: W H, S, ID, MS, X Y.
    std::int64_t first = 0;
    std::int64_t second = 0;
    BoxAnswer answer = BoxAnswer::Ok;
    quorvel::Key key = quorvel::Key::Space;
    // A name's text, or an image's file.
    std::string text;
};

// A blank or comment line has neither a command nor an error.
struct ParsedLine {
    std::optional<Command> command;
    std::string error;
};

// `line` comes without its line feed.
ParsedLine parseLine(std::string_view line);

// The names `key` takes, as the usage text and its error list them.
constexpr std::string_view KEY_NAMES = "Left Right Up Down Space Return BackSpace Delete F P";

// Whether the command implies `start`: all but those that configure the program or queue a
// box's outcome.
bool impliesStart(Op op);

// A click's coordinate as the Windows program receives it: one 16-bit word of lParam,
// sign-extended, so 70000 arrives as 4464.
int clickWord(std::int64_t value);

// Whether `line` names a replay's format (REPLAY_MARK and a version): then the reason it
// cannot be read, empty for the version this program writes. Not such a line: nothing.
std::optional<std::string> formatRefusal(std::string_view line);

// The command's word, for messages.
std::string_view opName(Op op);

// A script's word as an error message quotes it: in single quotes, at most its first
// QUOTED_BYTES bytes and "..." when there are more, every byte outside printable ASCII and
// the quote and backslash written as \xHH. A message stays one short line whatever the
// script holds.
constexpr std::size_t QUOTED_BYTES = 32;
std::string quoted(std::string_view word);

} // namespace quorvel::replay
