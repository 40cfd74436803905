// The Windows program's command line: a board to start on, or a replay to open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct Win32CommandLine {
    // --board=N (or --board N): the first game's board.
    std::optional<std::uint32_t> board;
    // A file named on its own, as dropping a file on the program gives: a replay to open.
    std::optional<std::wstring> replay;
    // The arguments that are none of these, each as given, to be told.
    std::vector<std::wstring> refused;
};

// The arguments after the program's name, split as the C runtime splits them: blanks part
// them outside quotes, 2n backslashes before a quote are n and the quote toggles quoting,
// 2n + 1 are n and a quote of its own, "" inside quotes is a quote.
std::vector<std::wstring> splitCommandLine(std::wstring_view line);

Win32CommandLine parseCommandLine(const std::vector<std::wstring>& arguments);

} // namespace quorvel
