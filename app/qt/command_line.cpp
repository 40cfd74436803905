// The command line: our options, read before Qt sees the rest and again after.
#include "app/qt/command_line.h"

#include "app/qt/board_number.h"

namespace quorvel {

namespace {

// The value of `--name=value` or `--name value` at arguments[k]; nothing for another option.
std::optional<std::string> valueOf(const std::string& name,
                                   const std::vector<std::string>& arguments, std::size_t& k) {
    const std::string& argument = arguments[k];
    if (argument == name)
        return k + 1 < arguments.size() ? arguments[++k] : std::string();
    if (argument.rfind(name + "=", 0) == 0)
        return argument.substr(name.size() + 1);
    return std::nullopt;
}

CommandLine parse(const std::vector<std::string>& arguments, bool othersAreErrors) {
    CommandLine line;
    for (std::size_t k = 1; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (const std::optional<std::string> value = valueOf("--board", arguments, k)) {
            line.board = parseBoardNumber(*value);
            if (!line.board && line.error.empty())
                line.error = "--board takes a number from 0 to 4294967295, not '" + *value + "'";
        } else if (const std::optional<std::string> lang = valueOf("--lang", arguments, k)) {
            line.language = languageNamed(*lang);
            if (!line.language && line.error.empty())
                line.error = "--lang takes ja or en, not '" + *lang + "'";
        } else if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument == "--version") {
            line.version = true;
        } else if (othersAreErrors && line.error.empty()) {
            line.error = (argument.rfind('-', 0) == 0 ? "unknown option '" : "unknown argument '") +
                         argument + "'";
        }
    }
    return line;
}

} // namespace

std::optional<Language> languageNamed(const std::string& name) {
    if (name == "ja")
        return Language::Japanese;
    if (name == "en")
        return Language::English;
    return std::nullopt;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    return parse(arguments, true);
}

CommandLine parseOwnOptions(const std::vector<std::string>& arguments) {
    return parse(arguments, false);
}

Language chooseLanguage(std::optional<Language> option, const char* environment,
                        std::string_view locale) {
    if (option)
        return *option;
    if (environment)
        if (const auto named = languageNamed(environment))
            return *named;
    return languageFor(locale);
}

const char* usageText() {
    return "Usage: quorvel [--lang=ja|en] [--board=N] [--help] [--version]\n"
           "A pipe-laying puzzle game.\n"
           "\n"
           "  --lang=ja|en  the program's texts in Japanese or English (default: Japanese\n"
           "                under a Japanese locale, English otherwise; QUORVEL_LANG too)\n"
           "  --board=N     start on board N (0 to 4294967295), as File > Play Board does\n"
           "  --help        print this and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Keys: arrows move the cursor, Space or Return lays the next piece there,\n"
           "BackSpace or Delete throws it away, F Finish, P or Pause pause; Ctrl+N or F2\n"
           "new game, Ctrl+H high scores, Ctrl+Q quit, F1 how to play, F11 full screen.\n";
}

} // namespace quorvel
