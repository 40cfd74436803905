// The desktop program's own command-line options and the language they choose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/texts.h"

namespace quorvel {

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<Language> language;
    // --board=N: the first game's board.
    std::optional<std::uint32_t> board;
    // FILE: a replay to play back once the window is shown (what a file manager passes).
    std::optional<std::string> replay;
    // Set when an option of ours is malformed, or an argument is nobody's; the message
    // names it.
    std::string error;
};

// Reads --help, --version, --lang=ja|en (or --lang ja|en), --board=N (or --board N) and one
// FILE, a replay (after `--`, a name that begins with a dash too). Any other argument is an
// error, so the arguments given must be the ones Qt has left (it takes its own
// first).
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
// The same before Qt has taken its own options, which it skips (Qt's documented ones, with
// their values), so that a wrong argument is told before any display is looked for.
CommandLine parseBeforeQt(const std::vector<std::string>& arguments);
// "ja" or "en", as the option and QUORVEL_LANG spell them.
std::optional<Language> languageNamed(const std::string& name);
// The option first, then QUORVEL_LANG, then the locale's name ("ja_JP.UTF-8").
Language chooseLanguage(std::optional<Language> option, const char* environment,
                        std::string_view locale);

const char* usageText();

} // namespace quorvel
