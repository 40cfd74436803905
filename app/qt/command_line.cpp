// The command line: our three options, read before Qt sees the rest.
#include "app/qt/command_line.h"

#include <QCoreApplication>

namespace quorvel {

std::optional<Language> languageNamed(const std::string& name) {
    if (name == "ja")
        return Language::Japanese;
    if (name == "en")
        return Language::English;
    return std::nullopt;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    const std::string lang = "--lang";
    for (std::size_t k = 1; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument == "--version") {
            line.version = true;
        } else if (argument == lang || argument.rfind(lang + "=", 0) == 0) {
            std::string value;
            if (argument == lang) {
                if (k + 1 < arguments.size())
                    value = arguments[++k];
            } else {
                value = argument.substr(lang.size() + 1);
            }
            line.language = languageNamed(value);
            if (!line.language)
                line.error = "--lang takes ja or en, not '" + value + "'";
        }
    }
    return line;
}

Language chooseLanguage(std::optional<Language> option, const char* environment,
                        QLocale::Language locale) {
    if (option)
        return *option;
    if (environment)
        if (const auto named = languageNamed(environment))
            return *named;
    return locale == QLocale::Japanese ? Language::Japanese : Language::English;
}

bool installLanguage(QTranslator& translator, Language language) {
    if (language == Language::Japanese)
        return true;
    return translator.load(QStringLiteral(":/i18n/quorvel_en.qm")) &&
           QCoreApplication::installTranslator(&translator);
}

const char* usageText() {
    return "Usage: quorvel [--lang=ja|en] [--help] [--version]\n"
           "A pipe-laying puzzle game.\n"
           "\n"
           "  --lang=ja|en  menus and name dialog in Japanese or English (default: Japanese\n"
           "                under a Japanese locale, English otherwise; QUORVEL_LANG too)\n"
           "  --help        print this and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Keys: Ctrl+N or F2 new game, Ctrl+H high scores, Ctrl+Q quit, P or Pause pause,\n"
           "F1 how to play.\n";
}

} // namespace quorvel
