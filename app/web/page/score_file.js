// A score file offered for import, read and checked: only 52 bytes that quorvel could have
// written are taken (the layout is scores/score_file.h's).

const text = globalThis.quorvelWords.text;

export const SCORE_FILE_SIZE = 52;
const HEADER = 16;
// The game never scores more (SCORE_CAP in game/game.h).
const SCORE_CAP = 32767;
const DIFFICULTIES = [32774, 32775, 32776];
const SOUNDS = [32777, 32778];
const ENTRY = 14;
const NAME = 10;

// { table: [{ score, name }], difficulty, sound } or { refused: why, in words }.
export function readScoreFile(bytes) {
    const refuse = (key, ...values) => ({ refused: text(key, ...values) });
    if (bytes.length !== SCORE_FILE_SIZE) return refuse('page.importWrongSize', bytes.length);
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (view.getUint16(0, true) !== HEADER) return refuse('page.importBadHeader');
    const table = [];
    for (let rank = 1; rank <= 3; ++rank) {
        const at = 2 + ENTRY * (rank - 1);
        const score = view.getUint32(at, true);
        const field = bytes.subarray(at + 4, at + 4 + NAME);
        const end = field.indexOf(0);
        if (end < 0) return refuse('page.importBadName', rank);
        if (score > SCORE_CAP) return refuse('page.importBadScore', rank, score);
        table.push({ score, name: new TextDecoder().decode(field.subarray(0, end)) });
    }
    if (table.some((entry, k) => k > 0 && entry.score > table[k - 1].score)) return refuse('page.importBadOrder');
    const difficulty = view.getInt32(44, true);
    const sound = view.getInt32(48, true);
    if (!DIFFICULTIES.includes(difficulty) || !SOUNDS.includes(sound)) return refuse('page.importBadOption');
    return { table, difficulty, sound };
}

// A menu text without its access key: "&Hard" and "ﾊｰﾄﾞﾓｰﾄﾞ(&H)" read "Hard", "ﾊｰﾄﾞﾓｰﾄﾞ".
function plain(menuText) {
    return menuText.replace(/\(&.\)$/, '').replace('&', '');
}

const OPTION_KEYS = {
    32774: 'menu.easy', 32775: 'menu.normal', 32776: 'menu.hard', 32777: 'menu.soundOn', 32778: 'menu.soundOff',
};

// The table as the High Score box shows it, and the options.
export function describeScoreFile({ table, difficulty, sound }) {
    const lines = table.map((entry, k) => ` ${k + 1} : ${String(entry.score).padStart(4)} : ${entry.name}`);
    lines.push(`${plain(text('menu.options'))} : ${plain(text(OPTION_KEYS[difficulty]))}, ${plain(text(OPTION_KEYS[sound]))}`);
    return lines.join('\n');
}
