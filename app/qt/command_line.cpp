// The command line: our three options, read before Qt sees the rest and again after.
#include "app/qt/command_line.h"

namespace quorvel {

namespace {

// Does the work for both public parsers. With othersAreErrors false, an argument that is not ours
// is skipped silently, while a bad --lang value is still reported.
CommandLine parse(const std::vector<std::string>& arguments, bool othersAreErrors) {
    CommandLine line;
    const std::string lang = "--lang";
    // Starts at 1 because element 0 is the program's name.
    for (std::size_t k = 1; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument == "--version") {
            line.version = true;
        } else if (argument == lang || argument.rfind(lang + "=", 0) == 0) {
            std::string value;
            if (argument == lang) {
                // The next argument is consumed whatever it is: "--lang --help" takes "--help" as
                // the value and shows no help. With nothing following, the value stays empty and
                // is refused below.
                if (k + 1 < arguments.size())
                    value = arguments[++k];
            } else {
                value = argument.substr(lang.size() + 1);
            }
            // The last --lang decides the language, even by clearing it, whereas error keeps the
            // first message: "--lang=en --lang=fr" ends with no language and an error naming 'fr'.
            line.language = languageNamed(value);
            if (!line.language && line.error.empty())
                line.error = "--lang takes ja or en, not '" + value + "'";
        } else if (othersAreErrors && line.error.empty()) {
            line.error = (argument.rfind('-', 0) == 0 ? "unknown option '" : "unknown argument '") +
                         argument + "'";
        }
    }
    return line;
}

} // namespace

// The match is exact and case-sensitive, so "JA" or "en_US" gives none.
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

// A null or unrecognised environment value is no error here; the choice just falls through to the
// locale.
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
    return "Usage: quorvel [--lang=ja|en] [--help] [--version]\n"
           "A pipe-laying puzzle game.\n"
           "\n"
           "  --lang=ja|en  the program's texts in Japanese or English (default: Japanese\n"
           "                under a Japanese locale, English otherwise; QUORVEL_LANG too)\n"
           "  --help        print this and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Keys: arrows move the cursor, Space or Return lays the next piece there,\n"
           "BackSpace or Delete throws it away, F Finish, P or Pause pause; Ctrl+N or F2\n"
           "new game, Ctrl+H high scores, Ctrl+Q quit, F1 how to play, F11 full screen.\n";
}

} // namespace quorvel
