// What the page's scripts and the program must number and name alike: the messages the page
// queues, the keys, the score file's open modes and its place in the browser's storage.
// tools/page_files.cpp writes them, with the menu ids and the game's size, into the page's
// constants.js; this header is the one place to change them.
#pragma once

#include <string_view>

#include "program/keys.h"
#include "replay/file_type.h"
#include "replay/script.h"
#include "res/resource.h"

namespace quorvel {

// What the page queues, in the order it happened.
// Options: an imported score file's difficulty and sound, to take effect at once. Key: a
// key of program/keys.h pressed on the page. Hidden: the page hidden (1) or shown (0).
// Dialog: a dialog of the page's own opened (1) or closed (0).
// PlayBoard: the board number as typed in the page's dialog; OpenReplay: a replay file's
// bytes; each carries its bytes' count, the bytes taken right after. None: nothing came
// within the time the program would wait.
enum class PageMessageKind {
    None = 0,
    Timer = 1,
    Paint = 2,
    Click = 3,
    Command = 4,
    Close = 5,
    Answer = 6,
    Options = 7,
    Key = 8,
    Hidden = 9,
    PlayBoard = 10,
    SaveReplay = 11,
    OpenReplay = 12,
    Dialog = 13,
    // The journal: `b` says what (PAGE_JOURNAL_*), the bytes are the kept games it is about.
    Journal = 14,
    // The game the page's last visit left in play goes on.
    Resume = 15,
    // Share: the last game (no bytes), or the kept game the bytes hold.
    Share = 16,
    // A screen reader's question (`a`: an Ask of program/keys.h), answered in the live region.
    Ask = 17
};

// What a Journal message asks: the statistics of the kept games it carries (each record's
// name and text, every one ended by a NUL byte but the last), the games earlier visits left
// in play (kept, and the newest offered to resume), an import's games (both as an export).
constexpr int PAGE_JOURNAL_STATISTICS = 1;
constexpr int PAGE_JOURNAL_LEFT = 2;
constexpr int PAGE_JOURNAL_IMPORT = 3;
// What the program answers besides: a game to share, a replay opened and checked, a game
// resumed.
constexpr int PAGE_JOURNAL_SHARE = 4;
constexpr int PAGE_JOURNAL_CHECKED = 5;
constexpr int PAGE_JOURNAL_RESUMED = 6;

// Each kind as the page's scripts name it.
struct PageMessageName {
    std::string_view name;
    PageMessageKind kind;
};
constexpr PageMessageName PAGE_MESSAGE_NAMES[] = {
    {"TIMER", PageMessageKind::Timer},
    {"PAINT", PageMessageKind::Paint},
    {"CLICK", PageMessageKind::Click},
    {"COMMAND", PageMessageKind::Command},
    {"CLOSE", PageMessageKind::Close},
    {"ANSWER", PageMessageKind::Answer},
    {"OPTIONS", PageMessageKind::Options},
    {"KEY", PageMessageKind::Key},
    {"HIDDEN", PageMessageKind::Hidden},
    {"PLAY_BOARD", PageMessageKind::PlayBoard},
    {"SAVE_REPLAY", PageMessageKind::SaveReplay},
    {"OPEN_REPLAY", PageMessageKind::OpenReplay},
    {"DIALOG", PageMessageKind::Dialog},
    {"JOURNAL", PageMessageKind::Journal},
    {"RESUME", PageMessageKind::Resume},
    {"SHARE", PageMessageKind::Share},
    {"ASK", PageMessageKind::Ask},
};

// The browser's names of the keys the game answers (KeyboardEvent.key). A letter comes in
// either case: with Shift or Caps Lock it arrives as a capital.
struct PageKey {
    std::string_view name;
    Key key;
};
constexpr PageKey PAGE_KEYS[] = {
    {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right},
    {"ArrowUp", Key::Up},
    {"ArrowDown", Key::Down},
    {" ", Key::Space},
    {"Enter", Key::Return},
    {"Backspace", Key::BackSpace},
    {"Delete", Key::Delete},
    {"f", Key::F},
    {"F", Key::F},
    {"p", Key::P},
    {"P", Key::P},
    {"Pause", Key::Pause},
};

// The score file's open modes as the page's host object takes them, its answer to a new
// file that waits until the first frame is drawn, and its answers for a file that is there
// but cannot be had: held by another tab past the wait, or storage that failed to read.
constexpr int PAGE_OPEN_EXISTING = 0;
constexpr int PAGE_OPEN_CREATE_NEW = 1;
constexpr int PAGE_CREATE_LATER = -1;
constexpr int PAGE_FILE_HELD = -2;
constexpr int PAGE_FILE_UNREAD = -3;
// A flush's answer when the storage is over its quota (1 is stored, 0 refused otherwise).
constexpr int PAGE_FILE_FULL = -4;

// The score file in the page's storage: one key of one IndexedDB store, its writes under one
// Web Lock, and a note in localStorage that the database has been made. The key is the
// file's name, which an exported copy takes too.
constexpr std::string_view PAGE_DATABASE = "quorvel";
constexpr int PAGE_DATABASE_VERSION = 1;
constexpr std::string_view PAGE_STORE = "files";
constexpr std::string_view PAGE_SCORE_FILE_NAME = "Quorvel.hsc";
constexpr std::string_view PAGE_LOCK = "quorvel/Quorvel.hsc";
constexpr std::string_view PAGE_DATABASE_MADE = "quorvel.database";

// The journal: a database of its own, opened only once the first frame is drawn, one record
// a kept game under its entry's name; each tab's game in play under PAGE_IN_PLAY and the
// tab's own mark, held by a Web Lock of that name while the tab lives.
constexpr std::string_view PAGE_JOURNAL_DATABASE = "quorvel-journal";
constexpr std::string_view PAGE_JOURNAL_STORE = "games";
constexpr std::string_view PAGE_IN_PLAY = "in-play-";

// The commands the page hands the program while a replay plays: its controls, and those that
// stop it first and are then carried out for the player's game.
constexpr int PAGE_REPLAY_COMMANDS[] = {
    IDM_STOP_REPLAY,    IDM_REPLAY_TO_END, IDM_REPLAY_SKIP, IDM_REPLAY_SPEED_1, IDM_REPLAY_SPEED_2,
    IDM_REPLAY_SPEED_4, IDM_NEW,           IDM_HIGHSCORE,   IDM_TODAYS_BOARD,   IDM_QUIT,
};

// A saved replay's name ending and MIME type, as every front end saves it.
constexpr std::string_view PAGE_REPLAY_FILE_ENDING = replay::REPLAY_FILE_ENDING;
constexpr std::string_view PAGE_REPLAY_MIME_TYPE = replay::REPLAY_MIME_TYPE;

// The largest file the page takes as a replay, as every front end bounds it.
constexpr std::size_t PAGE_MAX_REPLAY_BYTES = replay::MAX_REPLAY_BYTES;

} // namespace quorvel
