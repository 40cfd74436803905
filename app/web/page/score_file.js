// A score file offered for import, read and checked: only 52 bytes that quorvel could have
// written are taken (the layout is scores/score_file.h's).

const text = globalThis.quorvelWords.text;

const {
    SCORE_FILE_SIZE, SCORE_FILE_HEADER, SCORE_NAME_SIZE, SCORE_ENTRIES, SCORE_CAP,
    IDM_EASY, IDM_NORMAL, IDM_HARD, IDM_SOUND_ON, IDM_SOUND_OFF,
} = globalThis.quorvelConstants;
const DIFFICULTIES = [IDM_EASY, IDM_NORMAL, IDM_HARD];
const SOUNDS = [IDM_SOUND_ON, IDM_SOUND_OFF];
// The header's 2 bytes, each record's score in 4 and its name, then the two options in 4 each.
const ENTRY = 4 + SCORE_NAME_SIZE;
const OPTIONS_AT = 2 + ENTRY * SCORE_ENTRIES;

// A stored name as every front end shows it, whichever wrote it: as UTF-8 where its bytes
// are valid UTF-8 holding a byte beyond ASCII, otherwise in the Windows code page, CP932
// (the browser's Shift_JIS is its table; a lone 0x80 is no character there either).
export function nameText(bytes) {
    if (bytes.some((byte) => byte >= 0x80)) {
        try {
            return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
        } catch {
            // not UTF-8: the code page's
        }
    }
    return new TextDecoder('shift_jis').decode(bytes).replaceAll('\u0080', '\uFFFD');
}

// { table: [{ score, name }], difficulty, sound } or { refused: why, in words }.
export function readScoreFile(bytes) {
    const refuse = (key, ...values) => ({ refused: text(key, ...values) });
    if (bytes.length !== SCORE_FILE_SIZE) return refuse('page.importWrongSize', bytes.length);
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (view.getUint16(0, true) !== SCORE_FILE_HEADER) return refuse('page.importBadHeader');
    const table = [];
    for (let rank = 1; rank <= SCORE_ENTRIES; ++rank) {
        const at = 2 + ENTRY * (rank - 1);
        const score = view.getUint32(at, true);
        const field = bytes.subarray(at + 4, at + 4 + SCORE_NAME_SIZE);
        const end = field.indexOf(0);
        if (end < 0) return refuse('page.importBadName', rank);
        if (score > SCORE_CAP) return refuse('page.importBadScore', rank, score);
        table.push({ score, name: nameText(field.subarray(0, end)) });
    }
    if (table.some((entry, k) => k > 0 && entry.score > table[k - 1].score)) return refuse('page.importBadOrder');
    const difficulty = view.getInt32(OPTIONS_AT, true);
    const sound = view.getInt32(OPTIONS_AT + 4, true);
    if (!DIFFICULTIES.includes(difficulty) || !SOUNDS.includes(sound)) return refuse('page.importBadOption');
    return { table, difficulty, sound };
}

// A menu text without its access key: "&Hard" and "ﾊｰﾄﾞﾓｰﾄﾞ(&H)" read "Hard", "ﾊｰﾄﾞﾓｰﾄﾞ".
function plain(menuText) {
    return menuText.replace(/\(&.\)$/, '').replace('&', '');
}

const OPTION_KEYS = {
    [IDM_EASY]: 'menu.easy', [IDM_NORMAL]: 'menu.normal', [IDM_HARD]: 'menu.hard',
    [IDM_SOUND_ON]: 'menu.soundOn', [IDM_SOUND_OFF]: 'menu.soundOff',
};

// The table as the High Score box shows it, and the options.
export function describeScoreFile({ table, difficulty, sound }) {
    const lines = table.map((entry, k) => ` ${k + 1} : ${String(entry.score).padStart(4)} : ${entry.name}`);
    lines.push(`${plain(text('menu.options'))} : ${plain(text(OPTION_KEYS[difficulty]))}, ${plain(text(OPTION_KEYS[sound]))}`);
    return lines.join('\n');
}
