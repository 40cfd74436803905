// Parsing of script lines: words, numbers and their ranges.
#include "replay/script.h"

#include <charconv>
#include <vector>

#include "program/recorder.h"

namespace quorvel::replay {

namespace {

// Turns one line of script text into a Command or an error message, keeping nothing from line to
// line. parseLine() takes a name's line aside before comments are cut, then splits the rest into
// words and finds the first in OPS. Commands marked -1 are parsed by hand; the others read as many
// numbers as their entry says, through parseNumber() and the limits of rangeOf(). formatRefusal()
// is a separate reading of a line, for the replay mark alone. Script words that fail to parse go
// into messages through quoted().
struct OpSyntax {
    std::string_view word;
    Op op;
    int numbers; // how many number arguments; -1 for the commands parsed by hand
};

// Read both ways: parseLine() looks up the word, opName() the op. A count must be -1 or 0 to 2,
// because COUNTS and the number slots in parseLine() go no further.
constexpr OpSyntax OPS[] = {
    {"client", Op::Client, 2},  {"clock", Op::Clock, 1},  {"missing-sound", Op::MissingSound, 1},
    {"start", Op::Start, 0},    {"wait", Op::Wait, 1},    {"click", Op::Click, 2},
    {"menu", Op::Menu, 1},      {"paint", Op::Paint, 0},  {"close", Op::Close, 0},
    {"answer", Op::Answer, -1}, {"name", Op::Name, -1},   {"name-cancel", Op::NameCancel, 0},
    {"dump", Op::Dump, 0},      {"image", Op::Image, -1}, {"key", Op::Key, -1},
};

struct Range {
    std::int64_t low, high;
};

// The full 64-bit range: a click's coordinates are refused only when they do not fit an int64, and
// clickWord() cuts them down later.
constexpr std::int64_t ANY_LOW = INT64_MIN;
constexpr std::int64_t ANY_HIGH = INT64_MAX;

// Allowed values of each number argument, by op.
Range rangeOf(Op op, int index) {
    switch (op) {
    case Op::Client:
        return {index == 0 ? MIN_CLIENT_WIDTH : MIN_CLIENT_HEIGHT, MAX_CLIENT_SIDE};
    case Op::Clock:
        return {0, 4294967295};
    case Op::MissingSound:
        return {IDW_TICK, IDW_OVER};
    // An answer's optional MS is held to the same limits as a wait.
    case Op::Wait:
    case Op::Answer:
        return {0, MAX_HOLD_MS};
    case Op::Menu:
        return {0, 65535};
    default:
        return {ANY_LOW, ANY_HIGH};
    }
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The words are views into `text`, so they are good only as long as the characters behind it.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isBlank(text[at]))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && !isBlank(text[at]))
            ++at;
        if (at > start)
            words.push_back(text.substr(start, at - start));
    }
    return words;
}

ParsedLine bad(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

// Parses `word` as a decimal integer into `value`; the error, or empty.
std::string parseNumber(std::string_view word, Op op, int index, std::int64_t& value) {
    const std::string quotedWord = quoted(word);
    // from_chars takes no leading blank or plus sign, so '+5' is not a number here.
    const bool signOrDigit =
        !word.empty() && (word[0] == '-' || (word[0] >= '0' && word[0] <= '9'));
    const char* last = word.data() + word.size();
    const auto [end, status] = std::from_chars(word.data(), last, value);
    // A word must be used up whole: '12x' stops at the x and is not a number. Twenty nines are
    // read to the end, so they pass this test and get the out-of-range message below instead.
    if (!signOrDigit || end != last || status == std::errc::invalid_argument)
        return "not a number: " + quotedWord;
    if (status == std::errc::result_out_of_range)
        return "number out of range: " + quotedWord;
    const Range range = rangeOf(op, index);
    if (value < range.low || value > range.high)
        return "number out of range: " + quotedWord + " (" + std::to_string(range.low) + ".." +
               std::to_string(range.high) + ")";
    return {};
}

std::string argumentCount(std::string_view word, std::string_view expected) {
    return quoted(word) + " takes " + std::string(expected);
}

} // namespace

std::string quoted(std::string_view word) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out = "'";
    for (const char c : word.substr(0, QUOTED_BYTES)) {
        // Unsigned, because a plain char of 0x80 or more may be negative and would then index HEX
        // below its start. The two bytes of a UTF-8 e-acute come out as \xc3\xa9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '\'') {
            out += c;
        } else {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        }
    }
    return out + (word.size() > QUOTED_BYTES ? "...'" : "'");
}

bool impliesStart(Op op) {
    switch (op) {
    case Op::Client:
    case Op::Clock:
    case Op::MissingSound:
    case Op::Start:
    case Op::Answer:
    case Op::Name:
    case Op::NameCancel:
        return false;
    // An op added to the enum implies start unless it is listed above.
    default:
        return true;
    }
}

// Keeps the low 16 bits and reads them as signed: 40000 becomes -25536, and -1 stays -1.
int clickWord(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(value) & 0xFFFF);
}

std::optional<std::string> formatRefusal(std::string_view line) {
    // A script with CR LF line ends leaves the CR on the line, where it would otherwise become
    // part of the last word.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.substr(0, REPLAY_MARK.size()) != REPLAY_MARK)
        return std::nullopt;
    const std::string_view rest = line.substr(REPLAY_MARK.size());
    // The version ends at a colon, blank or tab, or at the end of the line when none follows.
    const std::string_view word = rest.substr(0, rest.find_first_of(": \t"));
    // The length limit also keeps the message below short, since that one puts the word in without
    // quoted().
    const bool digits = !word.empty() && word.size() <= QUOTED_BYTES &&
                        word.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits)
        return "not a replay format's version: " + quoted(word);
    // Compared as text, so a version written with a leading zero is refused even if its value is
    // the same.
    if (word != std::to_string(REPLAY_FORMAT))
        return "a replay of format " + std::string(word) +
               ", which this program cannot read (it reads format " +
               std::to_string(REPLAY_FORMAT) + ")";
    return std::string();
}

std::string_view opName(Op op) {
    for (const OpSyntax& syntax : OPS)
        if (syntax.op == op)
            return syntax.word;
    return "?";
}

ParsedLine parseLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::size_t lead = 0;
    while (lead < line.size() && isBlank(line[lead]))
        ++lead;
    line.remove_prefix(lead);

    // A name's text is taken verbatim, '#' included.
    constexpr std::string_view NAME = "name";
    // The character after the word is checked so that 'name-cancel' goes on to the table instead
    // of being read as a name.
    if (line.substr(0, NAME.size()) == NAME &&
        (line.size() == NAME.size() || isBlank(line[NAME.size()]) || line[NAME.size()] == '#')) {
        Command command;
        command.op = Op::Name;
        // Drops just one blank: further blanks, leading or trailing, belong to the name. A bare
        // 'name', or 'name' directly followed by '#', gives an empty text.
        if (line.size() > NAME.size() && isBlank(line[NAME.size()]))
            command.text = std::string(line.substr(NAME.size() + 1));
        return {command, {}};
    }

    // The comment is cut before the split, so 'wait 5#x' reads as 'wait 5', and an image's file
    // name can hold neither '#' nor a blank.
    const std::vector<std::string_view> words = splitWords(line.substr(0, line.find('#')));
    if (words.empty())
        return {};
    const OpSyntax* syntax = nullptr;
    for (const OpSyntax& candidate : OPS)
        if (candidate.word == words[0])
            syntax = &candidate;
    if (!syntax)
        return bad("unknown command " + quoted(words[0]));

    Command command;
    command.op = syntax->op;
    const std::size_t arguments = words.size() - 1;
    switch (syntax->op) {
    case Op::Answer: {
        // Must come before words[1] is read, which a bare 'answer' does not have.
        if (arguments < 1 || arguments > 2)
            return bad(argumentCount(words[0], "a word (ok, yes, no) and an optional MS"));
        constexpr std::pair<std::string_view, BoxAnswer> WORDS[] = {
            {"ok", BoxAnswer::Ok}, {"yes", BoxAnswer::Yes}, {"no", BoxAnswer::No}};
        bool known = false;
        for (const auto& [word, answer] : WORDS)
            if (words[1] == word) {
                command.answer = answer;
                known = true;
            }
        if (!known)
            return bad("unknown answer " + quoted(words[1]) + " (ok, yes, no)");
        // Without an MS, command.first stays 0 and the box is held for no time.
        if (arguments == 2)
            if (std::string error = parseNumber(words[2], Op::Answer, 0, command.first);
                !error.empty())
                return bad(error);
        return {command, {}};
    }
    case Op::Image:
        if (arguments != 1)
            return bad(argumentCount(words[0], "one file name"));
        command.text = std::string(words[1]);
        return {command, {}};
    case Op::Key:
        if (arguments != 1)
            return bad(argumentCount(words[0], "one key name"));
        for (const KeyWord& name : KEY_WORDS)
            if (words[1] == name.word) {
                command.key = name.key;
                return {command, {}};
            }
        return bad("unknown key " + quoted(words[1]) + " (" + std::string(KEY_NAMES) + ")");
    // Only ops with a count of 0 or more get past here: the name was taken above and the other two
    // -1 entries return from their cases. A new -1 entry needs a case of its own, or its count
    // would index COUNTS at -1.
    default:
        break;
    }

    if (arguments != static_cast<std::size_t>(syntax->numbers)) {
        static constexpr std::string_view COUNTS[] = {"no arguments", "one number", "two numbers"};
        return bad(argumentCount(words[0], COUNTS[syntax->numbers]));
    }
    // Numbers fill the command in the order given: 'client 640 480' sets first to 640 and second
    // to 480. The first number that fails ends the line with its error.
    std::int64_t* slots[] = {&command.first, &command.second};
    for (int i = 0; i < syntax->numbers; ++i)
        if (std::string error = parseNumber(words[1 + i], syntax->op, i, *slots[i]); !error.empty())
            return bad(error);
    return {command, {}};
}

} // namespace quorvel::replay
