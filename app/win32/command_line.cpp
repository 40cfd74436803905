// The command line split into arguments, and what each asks for.
#include "app/win32/command_line.h"

#include "program/program.h"

namespace quorvel {

namespace {

// A raw command line becomes settings in two passes: splitCommandLine undoes the quoting, then
// parseCommandLine sorts the arguments into a board, a replay and the refused ones. Neither pass
// reports an error by itself; an argument that is not understood is kept in the refused list, in
// the order given. Board values go through boardIn, which narrows the text before the number is
// parsed.
bool blank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// A board number is digits only, so its text is ASCII or no board.
std::optional<std::uint32_t> boardIn(std::wstring_view text) {
    std::string digits;
    for (const wchar_t c : text) {
        // Checked before the cast, which would otherwise cut U+0131 down to 0x31, the digit 1.
        if (c > 0x7F)
            return std::nullopt;
        digits += static_cast<char>(c);
    }
    return parseBoardNumber(digits);
}

} // namespace

std::vector<std::wstring> splitCommandLine(std::wstring_view line) {
    std::size_t at = 0;
    // The program's name ends at the first blank outside quotes, and knows no backslashes.
    for (bool quoted = false; at < line.size() && (quoted || !blank(line[at])); ++at)
        if (line[at] == L'"')
            quoted = !quoted;
    std::vector<std::wstring> arguments;
    while (at < line.size()) {
        while (at < line.size() && blank(line[at]))
            ++at;
        // Blanks at the end of the line make no argument.
        if (at == line.size())
            break;
        std::wstring argument;
        // Quoting starts afresh for each argument; a quote left open takes in the rest of the
        // line, blanks included.
        bool quoted = false;
        while (at < line.size() && (quoted || !blank(line[at]))) {
            std::size_t backslashes = 0;
            while (at < line.size() && line[at] == L'\\') {
                ++backslashes;
                ++at;
            }
            if (at < line.size() && line[at] == L'"') {
                // Three backslashes and a quote give one backslash and a literal quote; two and a
                // quote give one backslash, and the quote goes on to the cases below.
                argument.append(backslashes / 2, L'\\');
                if (backslashes % 2 == 1) {
                    argument += L'"';
                } else if (quoted && at + 1 < line.size() && line[at + 1] == L'"') {
                    // "a""b" gives a"b: the pair leaves one quote and the quoting stays on. This
                    // step and the shared one below pass over both characters.
                    argument += L'"';
                    ++at;
                } else {
                    quoted = !quoted;
                }
                ++at;
            } else {
                // Backslashes not followed by a quote are ordinary, as in C:\games. The run may
                // have ended at a blank or at the end of the line, hence the second test before a
                // character is taken.
                argument.append(backslashes, L'\\');
                if (at < line.size() && (quoted || !blank(line[at])))
                    argument += line[at++];
            }
        }
        // Pushed even when empty, so a bare "" is still an argument.
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

Win32CommandLine parseCommandLine(const std::vector<std::wstring>& arguments) {
    Win32CommandLine line;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::wstring& argument = arguments[k];
        if (argument.empty()) // "" asks for nothing
            continue;
        std::optional<std::wstring> value;
        std::wstring given = argument;
        if (argument == L"--board" && k + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like: "--board --board=5" is one
            // refused entry, and the 5 is not used. A --board at the very end has no value and is
            // refused below for its dash.
            value = arguments[++k];
            given += L" " + *value;
        } else if (argument.rfind(L"--board=", 0) == 0) {
            // 8 is the length of "--board=".
            value = argument.substr(8);
        }
        if (value) {
            // The last valid number wins, and an invalid one leaves an earlier board in place.
            if (const auto board = boardIn(*value))
                line.board = board;
            else
                line.refused.push_back(given);
        } else if (argument[0] == L'-' || line.replay) {
            // Any other argument with a leading dash ends here, and so does a second file name:
            // the first one is kept.
            line.refused.push_back(argument);
        } else {
            line.replay = argument;
        }
    }
    return line;
}

} // namespace quorvel
