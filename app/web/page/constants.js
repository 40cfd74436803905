// Made by quorvel-make-page-files from app/web/page_constants.h and the program's headers;
// edit those, not this.
globalThis.quorvelConstants = {
    // The messages the page queues for the program.
    MESSAGES: {
        TIMER: 1,
        PAINT: 2,
        CLICK: 3,
        COMMAND: 4,
        CLOSE: 5,
        ANSWER: 6,
        OPTIONS: 7,
        KEY: 8,
        HIDDEN: 9,
        PLAY_BOARD: 10,
        SAVE_REPLAY: 11,
        OPEN_REPLAY: 12,
        DIALOG: 13,
        JOURNAL: 14,
        RESUME: 15,
        SHARE: 16,
        ASK: 17,
    },
    // The program's keys, by the browser's names of them.
    KEYS: {
        "ArrowLeft": 0,
        "ArrowRight": 1,
        "ArrowUp": 2,
        "ArrowDown": 3,
        " ": 4,
        "Enter": 5,
        "Backspace": 6,
        "Delete": 7,
        "f": 8,
        "F": 8,
        "p": 9,
        "P": 9,
        "Pause": 10,
    },
    // The further keys: letters by their small letter, the number pad's by its place.
    LETTER_KEYS: {
        "w": 2,
        "a": 0,
        "s": 3,
        "d": 1,
        "k": 2,
        "h": 0,
        "j": 3,
        "l": 1,
    },
    PAD_KEYS: {
        "Numpad8": 2,
        "Numpad4": 0,
        "Numpad2": 3,
        "Numpad6": 1,
        "Numpad5": 4,
        "Numpad0": 4,
    },
    // A screen reader's questions, by their keys' small letters.
    ASK_KEYS: {
        "g": 0,
        "t": 1,
        "q": 2,
        "c": 3,
    },
    // A gamepad's buttons by their place, the key each stands for, and its repeat.
    PAD_BUTTONS: {
        south: 4,
        east: 6,
        north: 8,
        start: 9,
        up: 2,
        down: 3,
        left: 0,
        right: 1,
    },
    PAD_REPEAT_AFTER_MS: 400,
    PAD_REPEAT_EVERY_MS: 150,
    PAD_STICK_THRESHOLD: 0.5,
    // The menu's command ids, which are also the options' stored values.
    IDM_NEW: 32771,
    IDM_HIGHSCORE: 32772,
    IDM_QUIT: 32773,
    IDM_EASY: 32774,
    IDM_NORMAL: 32775,
    IDM_HARD: 32776,
    IDM_SOUND_ON: 32777,
    IDM_SOUND_OFF: 32778,
    IDM_ABOUT: 32779,
    IDM_HOW_TO_PLAY: 32790,
    IDM_PLAY_BOARD: 32791,
    IDM_TODAYS_BOARD: 32792,
    IDM_SAVE_REPLAY: 32793,
    IDM_OPEN_REPLAY: 32794,
    IDM_STOP_REPLAY: 32795,
    IDM_REPLAY_TO_END: 32796,
    IDM_REPLAY_SKIP: 32797,
    IDM_REPLAY_SPEED_1: 32798,
    IDM_REPLAY_SPEED_2: 32799,
    IDM_REPLAY_SPEED_4: 32800,
    IDM_HIGH_CONTRAST: 32801,
    // The score file's open modes, the answer of an open that waits for the first frame, and those of a file there that cannot be had.
    OPEN_EXISTING: 0,
    OPEN_CREATE_NEW: 1,
    CREATE_LATER: -1,
    FILE_HELD: -2,
    FILE_UNREAD: -3,
    FILE_FULL: -4,
    // The commands a replay playing takes.
    REPLAY_COMMANDS: [32795, 32796, 32797, 32798, 32799, 32800, 32771, 32772, 32792, 32773],
    // A saved replay's name ending and MIME type.
    REPLAY_FILE_ENDING: ".quorvel-replay",
    REPLAY_MIME_TYPE: "application/x-quorvel-replay",
    // The largest file taken as a replay.
    MAX_REPLAY_BYTES: 33554432,
    // Where the page's storage keeps the score file.
    DATABASE: { NAME: "quorvel", VERSION: 1, STORE: "files", LOCK: "quorvel/Quorvel.hsc", MADE: "quorvel.database" },
    // Where the page keeps its games, and what a journal message asks.
    JOURNAL: { NAME: "quorvel-journal", STORE: "games", IN_PLAY: "in-play-", HEADER: "# quorvel journal 1", STATISTICS: 1, LEFT: 2, IMPORT: 3, SHARE: 4, CHECKED: 5, RESUMED: 6 },
    // How long an open waits for another copy to let go of the score file.
    SCORE_FILE_WAIT_MS: 2000,
    // The score file's layout, and the most the game ever scores.
    SCORE_FILE_NAME: "Quorvel.hsc",
    SCORE_FILE_SIZE: 52,
    SCORE_FILE_HEADER: 16,
    SCORE_NAME_SIZE: 10,
    SCORE_ENTRIES: 3,
    SCORE_CAP: 32767,
    // The pause panel's words in High Contrast: its white.
    HIGH_CONTRAST_WORDS: "rgb(52, 52, 52)",
    // The game area, in game pixels.
    GAME_WIDTH: 484,
    GAME_HEIGHT: 196,
};
