// The page's journal: every game kept in a database of its own, opened once the first frame
// is drawn; the Statistics view of what checking the kept games gives; Share; a shared link
// played; the game a closed tab left in play offered again. What is kept, and when, is the
// program's (journal/keeper.cpp); this side only stores, lists and shows.
import { element, button as pageButton } from './dialogs.js';

const text = globalThis.quorvelWords.text;
const { JOURNAL, MESSAGES } = globalThis.quorvelConstants;

const SHARE_KEY = 'replay';

function request(operation) {
    return new Promise((done, fail) => {
        operation.onsuccess = () => done(operation.result);
        operation.onerror = () => fail(operation.error);
    });
}

function openDatabase() {
    return new Promise((done, fail) => {
        const opening = indexedDB.open(JOURNAL.NAME, 1);
        opening.onupgradeneeded = () => opening.result.createObjectStore(JOURNAL.STORE);
        request(opening).then(done, fail);
    });
}

function transaction(db, mode, work) {
    return new Promise((done, fail) => {
        const tx = db.transaction(JOURNAL.STORE, mode);
        const result = work(tx.objectStore(JOURNAL.STORE));
        tx.oncomplete = () => done(result);
        tx.onerror = () => fail(tx.error);
        tx.onabort = () => fail(tx.error);
    });
}

const encoded = (words) => new TextEncoder().encode(words);

// A plain button of the page's own.
const button = (words, onClick) => pageButton(words, onClick).element;

// Bytes to base64url without padding, and back (null for anything else).
function base64Url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}
function fromBase64Url(words) {
    if (!/^[A-Za-z0-9_-]*$/.test(words) || words.length % 4 === 1) return null;
    const binary = atob(words.replaceAll('-', '+').replaceAll('_', '/'));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function through(stream, bytes) {
    const piped = new Blob([bytes]).stream().pipeThrough(stream);
    return new Uint8Array(await new Response(piped).arrayBuffer());
}

// A shared replay is at most this large once unpacked: a real game's is a few kilobytes.
const MAX_SHARED_BYTES = 4 << 20;

async function inflate(bytes) {
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate')).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        size += value.length;
        if (size > MAX_SHARED_BYTES) {
            reader.cancel();
            throw new Error('larger than any replay');
        }
        parts.push(value);
    }
    return new Uint8Array(await new Blob(parts).arrayBuffer());
}

// The page's address with the replay in its fragment, which never reaches a server.
export async function shareLink(replay) {
    const packed = await through(new CompressionStream('deflate'), encoded(replay));
    return `${location.origin}${location.pathname}#${SHARE_KEY}=${base64Url(packed)}`;
}

export class Journal {
    constructor(host, say) {
        this.host = host;
        this.say = say;
        this.db = null;
        this.failedOnce = false;
        this.waiting = new Map();
        this.line = document.getElementById('journal-line');
    }

    // The database and this tab's lock; the games closed tabs left in play handed to the
    // program, which keeps them and offers the newest; what was written meanwhile.
    async start(shim) {
        this.shim = shim;
        try {
            this.db = await openDatabase();
        } catch (error) {
            this.failed(error);
            return;
        }
        const mine = JOURNAL.IN_PLAY + shim.mark;
        const locks = navigator.locks;
        if (locks) locks.request(mine, () => new Promise(() => {})).catch(() => {});
        try {
            const keys = await transaction(this.db, 'readonly', (store) => request(store.getAllKeys()));
            const left = [];
            // Without Web Locks no other tab's game can be told from a closed one's.
            for (const key of (await keys).filter((k) => k.startsWith(JOURNAL.IN_PLAY) && k !== mine)) {
                const free = locks && await locks.request(key, { ifAvailable: true }, (lock) => lock !== null);
                if (free) left.push(key);
            }
            if (left.length > 0) {
                const texts = await transaction(this.db, 'readwrite', (store) => {
                    const read = left.map((key) => request(store.get(key)));
                    for (const key of left) store.delete(key);
                    return Promise.all(read);
                });
                const file = [JOURNAL.HEADER, ...(await texts).filter((t) => typeof t === 'string')].join('\n');
                this.host.post(MESSAGES.JOURNAL, 0, JOURNAL.LEFT, encoded(file));
            }
        } catch (error) {
            this.failed(error);
        }
        shim.flush();
        this.openShared();
    }

    failed(error) {
        if (this.failedOnce) return;
        this.failedOnce = true;
        this.say(`${text('journal.failed')} ${error?.message || error}`);
    }

    // The writes the program asked for, in order; only the newest of a name matters.
    store(writes) {
        if (!this.db || writes.length === 0) return;
        transaction(this.db, 'readwrite', (store) => {
            for (const [name, words] of writes) {
                if (words === null) store.delete(name);
                else store.put(words, name);
            }
        }).catch((error) => this.failed(error));
    }

    async kept() {
        if (!this.db) return [];
        const all = await transaction(this.db, 'readonly', (store) => {
            const keys = request(store.getAllKeys());
            const values = request(store.getAll());
            return Promise.all([keys, values]);
        });
        const [keys, values] = await all;
        return keys.map((key, i) => [key, values[i]]).filter(([key]) => !key.startsWith(JOURNAL.IN_PLAY));
    }

    // Asks the program, which answers through result().
    ask(kind, what, bytes) {
        return new Promise((done) => {
            this.waiting.set(what, done);
            this.host.post(kind, 0, what, bytes);
        });
    }

    result(what, data) {
        if (what === JOURNAL.LEFT && data.resumable) this.offerResume(data.resumable);
        else if (what === JOURNAL.CHECKED) this.checked(data);
        else if (what === JOURNAL.RESUMED) this.showLine(null);
        const waiter = this.waiting.get(what);
        this.waiting.delete(what);
        waiter?.(data);
    }

    showLine(words, ...buttons) {
        this.line.hidden = words === null;
        this.line.replaceChildren(...(words === null ? [] : [element('span', '', words), ...buttons]));
        this.host.fit();
    }

    offerResume(date) {
        this.showLine(text('page.resumeLine', date), button(text('page.resume'), () => {
            this.showLine(null);
            this.host.post(MESSAGES.RESUME);
            this.host.screen.focus();
        }));
    }

    checked({ board, score }) {
        this.showLine(text('page.replayChecked', board, score), button(text('stats.playBoard'), () => {
            this.showLine(null);
            this.playBoard(board);
        }));
    }

    playBoard(board) {
        this.host.post(MESSAGES.PLAY_BOARD, 0, 0, encoded(String(board)));
        this.host.screen.focus();
    }

    // Checked off the page's thread and played, as Open replay does a file.
    watch(replay) {
        this.host.openReplayFile(new Blob([replay]));
        this.host.screen.focus();
    }

    // A link a player shared: its replay checked and played, then Play This Board offered.
    async openShared() {
        const fragment = location.hash.slice(1);
        if (!fragment.startsWith(`${SHARE_KEY}=`)) return;
        history.replaceState(null, '', location.pathname + location.search);
        try {
            const bytes = fromBase64Url(fragment.slice(SHARE_KEY.length + 1));
            if (!bytes) throw new Error('not a replay');
            this.host.openReplayFile(new Blob([await inflate(bytes)]));
        } catch (error) {
            this.say(`${text('replay.openFailed')} ${error?.message || error}`);
        }
    }

    // Share: the text and the link, by the browser's own sharing where it has it, else the
    // clipboard. `entry` is a kept game's; without one, the last game.
    async share(entry) {
        const game = await this.ask(MESSAGES.SHARE, JOURNAL.SHARE, entry ? encoded(entry) : null);
        if (game.nothing) {
            this.say(text('share.nothing'));
            return;
        }
        try {
            const url = await shareLink(game.replay);
            if (navigator.share) {
                await navigator.share({ text: game.share, url });
                this.say(text('page.shared'));
            } else {
                await navigator.clipboard.writeText(`${game.share}\n${url}`);
                this.say(`${text('share.copied')} ${game.share}`);
            }
            this.host.stats.shared = { text: game.share, url };
        } catch (error) {
            this.say(text('page.shareFailed', error?.message || error));
        }
    }

    async statistics() {
        const kept = await this.kept().catch((error) => {
            this.failed(error);
            return [];
        });
        // Each record its name and text, apart, so that a damaged one is named and spoils
        // no other; a text that is no string, or holds the separator, is sent empty.
        const records = kept.flatMap(([name, words]) =>
            [name, typeof words === 'string' && !words.includes('\0') ? words : '']);
        return this.ask(MESSAGES.JOURNAL, JOURNAL.STATISTICS, encoded(records.join('\0')));
    }

    async importGames(chosen) {
        const bytes = new Uint8Array(await chosen.arrayBuffer());
        const before = new Set((await this.kept()).map(([key]) => key));
        const answer = await this.ask(MESSAGES.JOURNAL, JOURNAL.IMPORT, bytes);
        if (answer.refused) {
            this.say(`${text('stats.importRefused', answer.refused.line)} ${answer.refused.reason}`);
            return;
        }
        const added = answer.names.filter((name) => !before.has(name)).length;
        let words = text('stats.imported', added, answer.names.length - added);
        if (answer.damaged > 0) words += ` ${text('stats.importDamaged', answer.damaged, answer.first.line, answer.first.reason)}`;
        this.say(words);
    }

    async exportGames() {
        const kept = await this.kept();
        const file = [JOURNAL.HEADER, ...kept.map(([, words]) => words)].join('\n');
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([file], { type: 'text/plain' }));
        link.download = 'quorvel-games.txt';
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }
}

// The Statistics view, a dialog of the page's own: the figures, a chart of the recent
// scores, the recent games with Watch, Play This Board and Share, the past days' boards.
export async function openStatistics(journal, { openPageDialog }, pickImport) {
    const stats = await journal.statistics();
    const body = element('div', 'stats-body');
    const none = text('stats.none');
    const best = (value) => (value === null ? none : String(value));
    const next = stats.nextBoard;
    const clock = `${Math.floor(next / 3600)}:${String(Math.floor(next / 60) % 60).padStart(2, '0')}:${String(next % 60).padStart(2, '0')}`;
    body.append(element('p', 'stats-summary', [
        text('stats.played', stats.played, stats.finished),
        text('stats.best', ...stats.best.map(best)),
        text('stats.streak', stats.streak),
        text('stats.nextBoard', clock),
    ].join('\n')));
    body.append(element('p', 'stats-heading', text('stats.recentScores')));
    const chart = element('div', 'stats-chart');
    const top = Math.max(1, ...stats.scores);
    for (const score of stats.scores) {
        const bar = element('span', 'stats-bar');
        bar.style.height = `${Math.max(1, Math.round((score / top) * 100))}%`;
        bar.title = String(score);
        chart.append(bar);
    }
    body.append(chart);

    let dialog = null;
    const then = (work) => () => {
        dialog?.querySelector('.buttons button')?.click();
        work();
    };
    const table = (heading, headers, rows) => {
        body.append(element('p', 'stats-heading', heading));
        const made = element('table', 'stats-table');
        const head = element('tr');
        for (const words of headers) head.append(element('th', '', words));
        made.append(head);
        for (const cells of rows) {
            const row = element('tr');
            for (const cell of cells) {
                const td = element('td');
                td.append(...(Array.isArray(cell) ? cell : [cell]));
                row.append(td);
            }
            made.append(row);
        }
        body.append(made);
    };
    table(text('stats.recentGames'),
        [text('stats.date'), text('stats.board'), text('stats.difficulty'), text('stats.score'), ''],
        stats.games.map((game) => [game.date, String(game.board), game.difficulty,
            game.finished ? String(game.score) : text('stats.unfinished', game.score),
            [button(text('stats.watch'), then(() => journal.watch(game.replay))),
                button(text('stats.playBoard'), then(() => journal.playBoard(game.board))),
                button(text('stats.share'), then(() => journal.share(game.entry)))]]));
    table(text('stats.pastBoards'), [text('stats.date'), text('stats.board'), text('stats.bestScore'), ''],
        stats.pastBoards.map((past) => [past.date, String(past.board), best(past.best),
            [button(text('stats.playBoard'), then(() => journal.playBoard(past.board)))]]));
    if (stats.chosenBoards.length > 0) {
        table(text('stats.chosenBoards'), [text('stats.board'), text('stats.bestScore'), ''],
            stats.chosenBoards.map((chosen) => [String(chosen.board), String(chosen.best),
                [button(text('stats.playBoard'), then(() => journal.playBoard(chosen.board)))]]));
    }
    if (stats.damaged.length > 0) {
        body.append(element('p', 'stats-damaged', [text('stats.damaged', stats.damaged.length),
            ...stats.damaged.map((d) => text('stats.damagedLine', d.name, d.line, d.reason))].join('\n')));
    }
    const tools = element('p', 'stats-tools');
    tools.append(button(text('stats.export'), () => journal.exportGames()),
        button(text('stats.import'), then(pickImport)));
    body.append(tools);
    dialog = openPageDialog(journal.host.block, text('stats.caption'), body, [[text('stats.close'), 0]], 0, () => {
        journal.host.screen.focus();
    });
    dialog.dataset.kind = 'statistics';
    return dialog;
}
