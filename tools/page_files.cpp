// Writes texts/texts.h and the numbers and names the page shares with the program as
// scripts the page loads, and the icon at the sizes an installed page asks for.
#include "tools/page_files.h"

#include <string_view>

#include "app/web/page_constants.h"
#include "game/game.h"
#include "journal/entry.h"
#include "res/resource.h"
#include "scores/score_file.h"
#include "seam/host.h"
#include "texts/texts.h"
#include "tools/icon_art.h"
#include "view/contrast.h"

namespace quorvel {

namespace {

// A JavaScript string literal; the texts are UTF-8 and stay so.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The character follows its own backslash, so a quote cannot end the literal early and
            // a backslash cannot join with the next character into an escape.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char HEX[] = "0123456789abcdef";
            out += "\\u00";
            out += HEX[(c >> 4) & 15];
            out += HEX[c & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Turns TEXTS into a script that sets one global object, so the page looks texts up by key and
// never depends on the order of TextId. Keys must differ: in an object literal the later of two
// equal ones silently wins.
std::string textsScript() {
    std::string out =
        "// Made by quorvel-make-page-files from texts/texts.h; edit that table, not this.\n"
        "// Each text by its key: [Japanese, English].\n"
        "globalThis.quorvelTexts = {\n";
    // The keys go through quoted too, because a name with a dot, such as menu.file, cannot stand
    // bare as a property name.
    for (const TextEntry& entry : TEXTS)
        out += "    " + quoted(entry.key) + ": [" + quoted(entry.japanese) + ", " +
               quoted(entry.english) + "],\n";
    return out + "};\n";
}

// Pairs an id with its spelling, since a C++ constant's name cannot be had from its value.
struct NamedId {
    std::string_view name;
    int id;
};
// Kept by hand: an id the page needs has to be added here before the page can see it. The names
// are written unquoted, so each must be a plain JavaScript name.
constexpr NamedId MENU_IDS[] = {
    {"IDM_NEW", IDM_NEW},
    {"IDM_HIGHSCORE", IDM_HIGHSCORE},
    {"IDM_QUIT", IDM_QUIT},
    {"IDM_EASY", IDM_EASY},
    {"IDM_NORMAL", IDM_NORMAL},
    {"IDM_HARD", IDM_HARD},
    {"IDM_SOUND_ON", IDM_SOUND_ON},
    {"IDM_SOUND_OFF", IDM_SOUND_OFF},
    {"IDM_ABOUT", IDM_ABOUT},
    {"IDM_HOW_TO_PLAY", IDM_HOW_TO_PLAY},
    {"IDM_PLAY_BOARD", IDM_PLAY_BOARD},
    {"IDM_TODAYS_BOARD", IDM_TODAYS_BOARD},
    {"IDM_SAVE_REPLAY", IDM_SAVE_REPLAY},
    {"IDM_OPEN_REPLAY", IDM_OPEN_REPLAY},
    {"IDM_STOP_REPLAY", IDM_STOP_REPLAY},
    {"IDM_REPLAY_TO_END", IDM_REPLAY_TO_END},
    {"IDM_REPLAY_SKIP", IDM_REPLAY_SKIP},
    {"IDM_REPLAY_SPEED_1", IDM_REPLAY_SPEED_1},
    {"IDM_REPLAY_SPEED_2", IDM_REPLAY_SPEED_2},
    {"IDM_REPLAY_SPEED_4", IDM_REPLAY_SPEED_4},
    {"IDM_HIGH_CONTRAST", IDM_HIGH_CONTRAST},
};

// Takes long long so that ints and byte counts go through one function without loss.
std::string number(long long value) {
    return std::to_string(value);
}

// Both parts are put in as JavaScript source: the name is bare or already quoted, and a string
// value must have been through quoted first. field("A", number(5)) gives the line "A: 5," indented
// by four spaces.
std::string field(std::string_view name, const std::string& value) {
    return "    " + std::string(name) + ": " + value + ",\n";
}

// A plain script, so that the page's head can hold it inline and run it before anything
// else: the build puts it in place of its <script src="constants.js"> tag.
std::string constantsScript() {
    std::string out = "// Made by quorvel-make-page-files from app/web/page_constants.h and the "
                      "program's headers;\n"
                      "// edit those, not this.\n"
                      "globalThis.quorvelConstants = {\n";
    // Pattern for the groups below: rows are gathered in a string opened with a brace, each
    // indented four spaces further, and the closed group is then passed to field as the value of
    // one property.
    std::string messages = "{\n";
    for (const PageMessageName& message : PAGE_MESSAGE_NAMES)
        messages += "    " + field(message.name, number(static_cast<int>(message.kind)));
    out += "    // The messages the page queues for the program.\n" +
           field("MESSAGES", messages + "    }");
    std::string keys = "{\n";
    // Quoted because a browser's name for a key need not be a valid bare property name.
    for (const PageKey& key : PAGE_KEYS)
        keys += "    " + field(quoted(key.name), number(static_cast<int>(key.key)));
    out += "    // The program's keys, by the browser's names of them.\n" +
           field("KEYS", keys + "    }");
    std::string letters = "{\n", pad = "{\n";
    for (const KeyAlias& alias : KEY_ALIASES) {
        const int key = static_cast<int>(alias.key);
        // One list feeds two tables. A keypad alias '5' becomes "Numpad5", which is the browser's
        // name for the key's place; any other must be a capital letter and is made small by its
        // distance from 'A': 'H' is 72, and 72 - 65 + 97 is 104, 'h'.
        if (alias.keypad)
            pad += "    " + field(quoted(std::string("Numpad") + alias.name), number(key));
        else
            letters +=
                "    " + field(quoted(std::string(1, static_cast<char>(alias.name - 'A' + 'a'))),
                               number(key));
    }
    out +=
        "    // The further keys: letters by their small letter, the number pad's by its place.\n" +
        field("LETTER_KEYS", letters + "    }") + field("PAD_KEYS", pad + "    }");
    std::string asks = "{\n";
    // Uses the same step from capital to small letter, so the names in ASK_KEYS must be capitals
    // from A to Z.
    for (const AskKey& key : ASK_KEYS)
        asks += "    " + field(quoted(std::string(1, static_cast<char>(key.name - 'A' + 'a'))),
                               number(static_cast<int>(key.ask)));
    out += "    // A screen reader's questions, by their keys' small letters.\n" +
           field("ASK_KEYS", asks + "    }");
    std::string buttons = "{\n";
    for (const PadBinding& binding : PAD_BINDINGS)
        buttons += "    " + field(binding.name, number(static_cast<int>(binding.key)));
    // std::to_string writes six decimals, so a threshold of 0.5 arrives as "0.500000" and is cut
    // to "0.5". Three characters hold one decimal of a value from 0 to below 10; a finer one such
    // as 0.25 would reach the page as 0.2.
    out += "    // A gamepad's buttons by their place, the key each stands for, and its repeat.\n" +
           field("PAD_BUTTONS", buttons + "    }") +
           field("PAD_REPEAT_AFTER_MS", number(PAD_REPEAT_AFTER_MS)) +
           field("PAD_REPEAT_EVERY_MS", number(PAD_REPEAT_EVERY_MS)) +
           field("PAD_STICK_THRESHOLD", std::to_string(PAD_STICK_THRESHOLD).substr(0, 3));
    out += "    // The menu's command ids, which are also the options' stored values.\n";
    // These go straight into the outer object, not into a group, so the page reads them as
    // quorvelConstants.IDM_NEW and their names must not clash with the other fields.
    for (const NamedId& id : MENU_IDS)
        out += field(id.name, number(id.id));
    out += "    // The score file's open modes, the answer of an open that waits for the first "
           "frame, and those of a file there that cannot be had.\n" +
           field("OPEN_EXISTING", number(PAGE_OPEN_EXISTING)) +
           field("OPEN_CREATE_NEW", number(PAGE_OPEN_CREATE_NEW)) +
           field("CREATE_LATER", number(PAGE_CREATE_LATER)) +
           field("FILE_HELD", number(PAGE_FILE_HELD)) +
           field("FILE_UNREAD", number(PAGE_FILE_UNREAD)) +
           field("FILE_FULL", number(PAGE_FILE_FULL));
    std::string commands = "[";
    // The string starts as "[", one character long, so the first id gets no comma and later ones
    // do: ids 1 and 2 give "[1, 2".
    for (const int id : PAGE_REPLAY_COMMANDS)
        commands += (commands.size() > 1 ? ", " : "") + number(id);
    out +=
        "    // The commands a replay playing takes.\n" + field("REPLAY_COMMANDS", commands + "]");
    out += "    // A saved replay's name ending and MIME type.\n" +
           field("REPLAY_FILE_ENDING", quoted(PAGE_REPLAY_FILE_ENDING)) +
           field("REPLAY_MIME_TYPE", quoted(PAGE_REPLAY_MIME_TYPE));
    out += "    // The largest file taken as a replay.\n" +
           field("MAX_REPLAY_BYTES", number(static_cast<long long>(PAGE_MAX_REPLAY_BYTES)));
    // Written by hand as a one-line object, because field ends each entry with a line break. The
    // names go through quoted, the version stays a number.
    out += "    // Where the page's storage keeps the score file.\n" +
           field("DATABASE", "{ NAME: " + quoted(PAGE_DATABASE) +
                                 ", VERSION: " + number(PAGE_DATABASE_VERSION) +
                                 ", STORE: " + quoted(PAGE_STORE) + ", LOCK: " + quoted(PAGE_LOCK) +
                                 ", MADE: " + quoted(PAGE_DATABASE_MADE) + " }");
    out += "    // Where the page keeps its games, and what a journal message asks.\n" +
           field("JOURNAL", "{ NAME: " + quoted(PAGE_JOURNAL_DATABASE) + ", STORE: " +
                                quoted(PAGE_JOURNAL_STORE) + ", IN_PLAY: " + quoted(PAGE_IN_PLAY) +
                                ", HEADER: " + quoted(journal::EXPORT_HEADER) +
                                ", STATISTICS: " + number(PAGE_JOURNAL_STATISTICS) +
                                ", LEFT: " + number(PAGE_JOURNAL_LEFT) +
                                ", IMPORT: " + number(PAGE_JOURNAL_IMPORT) +
                                ", SHARE: " + number(PAGE_JOURNAL_SHARE) +
                                ", CHECKED: " + number(PAGE_JOURNAL_CHECKED) +
                                ", RESUMED: " + number(PAGE_JOURNAL_RESUMED) + " }");
    out += "    // How long an open waits for another copy to let go of the score file.\n" +
           field("SCORE_FILE_WAIT_MS", number(SCORE_FILE_WAIT_MS));
    // The texts of PageImportWrongSize and PageImportBadScore state the size and the highest score
    // in words, so they have to be kept in step with these two constants.
    out += "    // The score file's layout, and the most the game ever scores.\n" +
           field("SCORE_FILE_NAME", quoted(PAGE_SCORE_FILE_NAME)) +
           field("SCORE_FILE_SIZE", number(SCORE_FILE_SIZE)) +
           field("SCORE_FILE_HEADER", number(SCORE_FILE_HEADER)) +
           field("SCORE_NAME_SIZE", number(SCORE_NAME_SIZE)) +
           field("SCORE_ENTRIES", number(SCORE_ENTRIES)) + field("SCORE_CAP", number(SCORE_CAP));
    // The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so
    // 0xFFFF00 becomes "rgb(255, 255, 0)". The masks drop whatever lies above each part.
    const Pixel words = highContrastColour(PAL_WHITE);
    out += "    // The pause panel's words in High Contrast: its white.\n" +
           field("HIGH_CONTRAST_WORDS",
                 quoted("rgb(" + number((words >> 16) & 0xFF) + ", " + number((words >> 8) & 0xFF) +
                        ", " + number(words & 0xFF) + ")"));
    out += "    // The game area, in game pixels.\n" +
           field("GAME_WIDTH", number(CLIENT_SIZE.width)) +
           field("GAME_HEIGHT", number(CLIENT_SIZE.height));
    return out + "};\n";
}

} // namespace

// Builds the files in memory and touches no disk; the caller gets names and bytes and does the
// writing.
std::vector<PageFile> pageFiles() {
    const std::string texts = textsScript();
    const std::string constants = constantsScript();
    // The bytes are copied from begin to end of each string, so no terminating zero gets into the
    // files.
    std::vector<PageFile> files{{"texts.js", {texts.begin(), texts.end()}},
                                {"constants.js", {constants.begin(), constants.end()}}};
    // The size is part of the file name, giving icon-192.png and icon-512.png, so whatever refers
    // to these icons has to change along with this list.
    for (const int size : {192, 512})
        files.push_back(
            {"icon-" + std::to_string(size) + ".png", encodeCompactPng(drawIconPicture(size))});
    return files;
}

} // namespace quorvel
