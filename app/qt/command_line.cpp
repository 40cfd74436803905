// The command line: our options, read before Qt sees the rest and again after.
#include "app/qt/command_line.h"

#include "app/qt/board_number.h"

#include <string_view>

namespace quorvel {

namespace {

// The value of `--name=value` or `--name value` at arguments[k]; nothing for another option.
std::optional<std::string> valueOf(const std::string& name,
                                   const std::vector<std::string>& arguments, std::size_t& k) {
    const std::string& argument = arguments[k];
    // Moves k onto the value so that the caller's loop steps past it. The next argument is taken
    // whatever it looks like: in `--board --help` the value is `--help`. With nothing following,
    // the value is an empty string, which still tells the caller that the option was there.
    if (argument == name)
        return k + 1 < arguments.size() ? arguments[++k] : std::string();
    // The equals sign is part of the match, so `--board=7` gives 7 while `--boards=7` is not taken
    // for this option.
    if (argument.rfind(name + "=", 0) == 0)
        return argument.substr(name.size() + 1);
    return std::nullopt;
}

// Qt's own options (QGuiApplication's, QApplication's and the X11 platform's), which Qt takes
// from the command line itself; with one dash or two, `-name value` or `-name=value`.
constexpr std::string_view QT_OPTIONS_WITH_VALUE[] = {"platform",
                                                      "platformpluginpath",
                                                      "platformtheme",
                                                      "plugin",
                                                      "qwindowgeometry",
                                                      "geometry",
                                                      "qwindowtitle",
                                                      "title",
                                                      "qwindowicon",
                                                      "icon",
                                                      "session",
                                                      "display",
                                                      "name",
                                                      "style",
                                                      "stylesheet",
                                                      "qmljsdebugger"};
// These take no value, so qtOptionLength compares them with the whole argument: `-sync` matches,
// `-sync=1` does not.
constexpr std::string_view QT_FLAGS[] = {"reverse", "widgetcount", "testability",
                                         "nograb",  "dograb",      "sync"};

// How many arguments Qt's option at arguments[k] takes (itself and its value); 0 for none
// of Qt's.
std::size_t qtOptionLength(const std::vector<std::string>& arguments, std::size_t k) {
    std::string_view argument = arguments[k];
    // Two dashes are tried first, since an argument with two also begins with one.
    if (argument.rfind("--", 0) == 0)
        argument.remove_prefix(2);
    else if (argument.rfind('-', 0) == 0)
        argument.remove_prefix(1);
    else
        return 0;
    // Without an equals sign this is npos, and substr then keeps the whole argument as the name.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    // `-style=fusion` counts 1 because the value is joined on, and `-style fusion` counts 2. As
    // the last argument `-style` counts 1, so the caller never steps past the end.
    for (const std::string_view option : QT_OPTIONS_WITH_VALUE)
        if (name == option)
            return equals != std::string_view::npos || k + 1 >= arguments.size() ? 1 : 2;
    for (const std::string_view flag : QT_FLAGS)
        if (argument == flag)
            return 1;
    return 0;
}

// One pass shared by both public parsers. It does not stop at a mistake: the first error is kept,
// later ones are dropped, and the remaining options are still read. Index 0 is skipped as the
// program's own name.
CommandLine parse(const std::vector<std::string>& arguments, bool othersAreErrors,
                  bool skipQtOptions) {
    CommandLine line;
    // Set by a bare `--`; after it `-x` is a replay file's name, not an option.
    bool namesOnly = false;
    for (std::size_t k = 1; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        const bool option = !namesOnly && argument.rfind('-', 0) == 0;
        // An empty argument is not a file name; it drops through the option tests to the unknown
        // argument error at the end.
        if (!option && !argument.empty()) {
            if (!line.replay)
                line.replay = argument;
            else if (line.error.empty())
                line.error = "one replay at a time, not also '" + argument + "'";
            continue;
        }
        if (argument == "--" && !namesOnly) {
            namesOnly = true;
            continue;
        }
        if (skipQtOptions) {
            if (const std::size_t length = qtOptionLength(arguments, k)) {
                // The loop adds one itself, so only the rest is added here: for `-style fusion` k
                // moves by 1, and ++k then leaves the value behind.
                k += length - 1;
                continue;
            }
        }
        // valueOf moves k only when the name matches, so after a miss `--lang` is tried on the
        // same argument.
        if (const std::optional<std::string> value = valueOf("--board", arguments, k)) {
            // The last `--board` wins, even when it is bad: `--board=3 --board=x` leaves no board
            // and sets the error.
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
            // Only an empty argument gets here without a dash, since other plain words were taken
            // as replay names above.
            line.error = (argument.rfind('-', 0) == 0 ? "unknown option '" : "unknown argument '") +
                         argument + "'";
        }
    }
    return line;
}

} // namespace

// The match is exact: `JA` and `ja_JP` both give none.
std::optional<Language> languageNamed(const std::string& name) {
    if (name == "ja")
        return Language::Japanese;
    if (name == "en")
        return Language::English;
    return std::nullopt;
}

// Qt's options are not stepped over here, so one still in the list is reported as unknown. It
// therefore suits the arguments left after Qt has taken its own.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    return parse(arguments, true, false);
}

// Steps over Qt's options together with their values; otherwise `fusion` in `-style fusion` would
// be taken for the replay file.
CommandLine parseBeforeQt(const std::vector<std::string>& arguments) {
    return parse(arguments, true, true);
}

// The option outranks the environment, and the environment outranks the locale. An environment
// value other than ja or en is no error: the choice passes on to the locale. A null environment
// means the variable is not set.
Language chooseLanguage(std::optional<Language> option, const char* environment,
                        std::string_view locale) {
    if (option)
        return *option;
    if (environment)
        if (const auto named = languageNamed(environment))
            return *named;
    return languageFor(locale);
}

// A string literal, so the caller must not free it. The board range and the language names are
// repeated in parse's error messages and have to be changed in both places.
const char* usageText() {
    return "Usage: quorvel [--lang=ja|en] [--board=N] [--help] [--version] [FILE]\n"
           "A pipe-laying puzzle game.\n"
           "\n"
           "  --lang=ja|en  the program's texts in Japanese or English (default: Japanese\n"
           "                under a Japanese locale, English otherwise; QUORVEL_LANG too)\n"
           "  --board=N     start on board N (0 to 4294967295), as File > Play Board does\n"
           "  --help        print this and exit\n"
           "  --version     print the version and exit\n"
           "  FILE          play the replay FILE back, as File > Open Replay does\n"
           "\n"
           "Keys: arrows move the cursor, Space or Return lays the next piece there,\n"
           "BackSpace or Delete throws it away, F Finish, P or Pause pause; Ctrl+N or F2\n"
           "new game, Ctrl+H high scores, Ctrl+Q quit, F1 how to play, F11 full screen.\n";
}

} // namespace quorvel
