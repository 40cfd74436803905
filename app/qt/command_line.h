// The desktop program's own command-line options and the language they choose.
#pragma once

#include <QLocale>
#include <QTranslator>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

enum class Language { Japanese, English };

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<Language> language;
    // Set when an option of ours is malformed; the message names it.
    std::string error;
};

// Reads --help, --version and --lang=ja|en (or --lang ja|en); every other argument is
// Qt's own and is left to it.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
// "ja" or "en", as the option and QUORVEL_LANG spell them.
std::optional<Language> languageNamed(const std::string& name);
// The option first, then QUORVEL_LANG, then the locale: Japanese only under a Japanese one.
Language chooseLanguage(std::optional<Language> option, const char* environment,
                        QLocale::Language locale);

// English loads the built-in translation into `translator` and installs it; Japanese is
// the texts' own language. False when the translation could not be loaded.
bool installLanguage(QTranslator& translator, Language language);

const char* usageText();

} // namespace quorvel
