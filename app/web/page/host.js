// The page's side of the Host: it queues the window's messages for the program, which awaits
// them one at a time, and carries out what the program asks of the window.
import { MenuBar } from './menu.js';
import { Sound } from './audio.js';
import { ScoreFiles, withScoreFile, reportProblems, HeldElsewhere } from './storage.js';

const text = globalThis.quorvelWords.text;

// What the first frame does not need (the boxes, How to Play, the import's reader) is
// fetched once it is drawn; `use(name, work)` runs `work` with that module, fetched now if
// it has not come yet.
const LATER = {
    dialogs: './dialogs.js', help: './how_to_play.js', scoreFile: './score_file.js', replays: './replays.js',
    journal: './journal.js',
};
const fetched = {};
const refusals = {};
function fetchLater(name) {
    // The browser remembers a module it could not fetch, for as long as the page is open: it
    // is asked for again at the next use under another address (the offline copy's worker
    // serves it whatever the query).
    const again = refusals[name] ? `?again=${refusals[name]}` : '';
    fetched[name] ??= import(LATER[name] + again).catch((reason) => {
        refusals[name] = (refusals[name] || 0) + 1;
        delete fetched[name];
        throw reason;
    });
    return fetched[name];
}
function use(name, work) {
    return fetchLater(name).then(work, (reason) => say(text('page.stopped', reason)));
}

const {
    JOURNAL, MESSAGES, KEYS, LETTER_KEYS, PAD_KEYS, ASK_KEYS, PAD_BUTTONS, PAD_REPEAT_AFTER_MS,
    PAD_REPEAT_EVERY_MS, PAD_STICK_THRESHOLD, HIGH_CONTRAST_WORDS, IDM_HIGH_CONTRAST, IDM_HOW_TO_PLAY, IDM_PLAY_BOARD, IDM_STOP_REPLAY, REPLAY_COMMANDS, GAME_WIDTH, GAME_HEIGHT, OPEN_EXISTING, SCORE_FILE_NAME,
    SCORE_FILE_SIZE, REPLAY_FILE_ENDING, REPLAY_MIME_TYPE,
} = globalThis.quorvelConstants;
const {
    TIMER, PAINT, CLICK, COMMAND, CLOSE, ANSWER, OPTIONS, KEY, HIDDEN, PLAY_BOARD, SAVE_REPLAY,
    DIALOG, ASK,
} = MESSAGES;

// Where the page keeps High Contrast, apart from the score file.
const HIGH_CONTRAST_KEY = 'quorvel.highContrast';

// The further keys: letters by their name in either case, the number pad by its place,
// whatever Num Lock makes its keys' names (digits, arrows, Clear and Insert).
function gameKey(event) {
    return KEYS[event.key] ?? PAD_KEYS[event.code] ?? LETTER_KEYS[event.key.toLowerCase()];
}

// Test-only: ?clock=SECONDS fixes the calendar second at the page's start.
function fixedClock() {
    const text = new URLSearchParams(location.search).get('clock');
    return text !== null && /^\d+$/.test(text) ? Number(text) % 2 ** 32 : null;
}

// The program's writes into the journal, kept until its database (journal.js, after the
// first frame) takes them; only the newest of a name matters.
class JournalShim {
    constructor() {
        // This tab's own, for its game in play.
        this.mark = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 10)}`;
        this.pending = new Map();
        this.journal = null;
    }

    inPlayName(buffer, size) {
        const bytes = new TextEncoder().encode(JOURNAL.IN_PLAY + this.mark);
        if (bytes.length <= size) HEAPU8.set(bytes, buffer);
        return bytes.length;
    }

    write(name, words) {
        this.pending.delete(name);
        this.pending.set(name, words);
        this.flush();
    }

    remove(name) {
        this.write(name, null);
    }

    flush() {
        if (!this.journal?.db) return;
        const writes = [...this.pending];
        this.pending.clear();
        this.journal.store(writes);
    }

    result(what, data) {
        use('journal', () => this.journal?.result(what, data));
    }
}

// The standard gamepad mapping's button numbers, by the places program/keys.h names.
const STANDARD_BUTTONS = { 0: 'south', 1: 'east', 3: 'north', 9: 'start', 12: 'up', 13: 'down', 14: 'left', 15: 'right' };
const MOVES = new Set(['up', 'down', 'left', 'right']);

// Gamepads: read once a frame while one is connected and never otherwise, so that an idle
// page goes on sleeping. `press(name)` takes each button as it goes down, and a direction
// again while it is held.
class Pads {
    constructor(press) {
        this.press = press;
        this.connected = 0;
        this.frame = 0;
        this.held = new Map();
        addEventListener('gamepadconnected', () => {
            ++this.connected;
            this.schedule();
        });
        addEventListener('gamepaddisconnected', () => {
            this.connected = Math.max(0, this.connected - 1);
            if (this.connected > 0) return;
            cancelAnimationFrame(this.frame);
            this.frame = 0;
            this.held.clear();
        });
    }

    schedule() {
        if (!this.frame) this.frame = requestAnimationFrame((now) => this.poll(now));
    }

    poll(now) {
        this.frame = 0;
        const down = new Set();
        for (const pad of navigator.getGamepads()) {
            if (!pad) continue;
            for (const [index, name] of Object.entries(STANDARD_BUTTONS)) {
                if (pad.buttons[index]?.pressed) down.add(name);
            }
            const [x = 0, y = 0] = pad.axes;
            if (x < -PAD_STICK_THRESHOLD) down.add('left');
            if (x > PAD_STICK_THRESHOLD) down.add('right');
            if (y < -PAD_STICK_THRESHOLD) down.add('up');
            if (y > PAD_STICK_THRESHOLD) down.add('down');
        }
        for (const name of down) {
            const due = this.held.get(name);
            if (due === undefined) {
                this.held.set(name, now + PAD_REPEAT_AFTER_MS);
                this.press(name);
            } else if (MOVES.has(name) && now >= due) {
                this.held.set(name, now + PAD_REPEAT_EVERY_MS);
                this.press(name);
            }
        }
        for (const name of [...this.held.keys()]) {
            if (!down.has(name)) this.held.delete(name);
        }
        if (this.connected > 0) this.schedule();
    }
}

class Host {
    constructor() {
        this.queue = [];
        this.waiter = null;
        this.timer = null;
        this.clock = fixedClock();
        this.started = performance.now();
        this.sound = new Sound();
        this.files = new ScoreFiles();
        // The program's first act is to read the settings; the open starts now, while the
        // program itself is still loading, and is handed over when it asks.
        this.firstOpen = this.files.open(OPEN_EXISTING, true);
        this.names = new Map();
        this.journal = new JournalShim();
        // The bytes of the message the program took last (a typed board, a replay file).
        this.taken = new Uint8Array(0);
        this.replaying = false;
        this.finished = false;
        // What tests and the benchmark read.
        this.stats = { presents: 0, firstFrameMs: null, timerSteps: 0, waiting: false, sleeping: false,
            sounds: { once: 0, loop: 0, sync: 0, stop: 0 }, replays: 0, opening: 0, checkSlices: 0 };
        this.screen = document.getElementById('screen');
        this.screen.setAttribute('aria-label', text('page.boardName'));
        // The program's back buffer, in the canvas's byte order, read where it lies.
        this.frame = null;
        this.staging = document.createElement('canvas');
        this.staging.width = GAME_WIDTH;
        this.staging.height = GAME_HEIGHT;
        this.stagingContext = this.staging.getContext('2d');
        // A desynchronized canvas reaches the screen without a full frame of the page: a flow
        // step costs about half the CPU.
        this.context = this.screen.getContext('2d', { alpha: false, desynchronized: true });
        this.block = document.getElementById('game');
        this.menu = new MenuBar(document.getElementById('menubar'), (id) => this.command(id));
        this.fit();
        addEventListener('resize', () => this.fit());
        this.screen.addEventListener('pointerdown', (event) => this.press(event));
        document.addEventListener('keydown', (event) => this.key(event));
        this.pads = new Pads((name) => this.padPress(name));
        // A hidden page pauses the game, as a minimised window does.
        document.addEventListener('visibilitychange', () => this.post(HIDDEN, document.hidden ? 1 : 0));
        addEventListener('pagehide', (event) => {
            if (!event.persisted) this.post(CLOSE);
        });
        // The page's own dialogs and file choosers pause the game (dialogs.js tells them).
        this.dialogsOpen = 0;
        document.addEventListener('quorvel-dialog', (event) => this.dialogShown(event.detail));
    }

    // Only the first to open and the last to close count: one may open from another.
    dialogShown(shown) {
        if (shown ? this.dialogsOpen++ === 0 : --this.dialogsOpen === 0) this.post(DIALOG, shown ? 1 : 0);
    }

    // The game block (menu bar, game area, score buttons) centred, at the largest whole
    // number of device pixels per game pixel at which it fits the viewport; again whenever
    // the viewport or the device pixel ratio changes (zooming changes both).
    fit() {
        const ratio = window.devicePixelRatio || 1;
        const root = document.documentElement;
        const width = root.clientWidth;
        const height = root.clientHeight;
        let factor = Math.max(1, Math.floor((width * ratio) / GAME_WIDTH));
        for (; factor > 1; --factor) {
            this.scale(factor, ratio, (GAME_WIDTH * factor) / ratio);
            const block = this.block.getBoundingClientRect();
            if (block.width <= width && block.height <= height) break;
        }
        this.scale(factor, ratio, (GAME_WIDTH * factor) / ratio);
        // Narrower than a device pixel per game pixel: shrunk, never scrolled sideways.
        const over = this.block.getBoundingClientRect().width - width;
        if (over > 0) this.scale(1, ratio, GAME_WIDTH / ratio - over);
        this.place(width, height, ratio, over <= 0);
        if (factor !== this.factor) {
            this.factor = factor;
            this.screen.width = GAME_WIDTH * factor;
            this.screen.height = GAME_HEIGHT * factor;
            // A resized canvas forgets its settings and its pixels.
            this.context.imageSmoothingEnabled = false;
            this.drawRows(0, GAME_HEIGHT);
        }
        this.ratioWatch?.removeEventListener('change', this.ratioChanged);
        this.ratioWatch = matchMedia(`(resolution: ${ratio}dppx)`);
        this.ratioChanged = () => this.fit();
        this.ratioWatch.addEventListener('change', this.ratioChanged);
    }

    // The game area `cssWidth` CSS pixels wide; the menus and buttons grow with it, at half
    // its rate, from their size at one game pixel to the CSS pixel.
    scale(factor, ratio, cssWidth) {
        const cssPerGamePixel = cssWidth / GAME_WIDTH;
        document.body.style.setProperty('--ui', String(Math.max(1, cssPerGamePixel / 2)));
        document.body.style.setProperty('--game', `${cssPerGamePixel}px`);
        this.screen.style.width = `${cssWidth}px`;
        this.screen.style.height = `${(cssWidth * GAME_HEIGHT) / GAME_WIDTH}px`;
    }

    // Centred, with the game area's corner on a whole device pixel, so each game pixel
    // covers whole device pixels: moved left or up by less than one, or down or right where
    // there is no room.
    place(width, height, ratio, snapped) {
        const block = this.block.getBoundingClientRect();
        const set = (left, top) => {
            this.block.style.marginLeft = `${left}px`;
            this.block.style.marginTop = `${top}px`;
        };
        const left = Math.max(0, (width - block.width) / 2);
        const top = Math.max(0, (height - block.height) / 2);
        set(left, top);
        if (!snapped) return;
        const area = this.screen.getBoundingClientRect();
        const snap = (start, at) => {
            const down = Math.floor(at * ratio) / ratio - at;
            return start + down >= 0 ? start + down : start + down + 1 / ratio;
        };
        set(snap(left, area.left + scrollX), snap(top, area.top + scrollY));
    }

    // The page's own commands; every other goes to the program. While a replay plays, only
    // How to Play, the replay's controls and the commands that stop it are taken.
    command(id) {
        if (id === IDM_HOW_TO_PLAY) {
            use('dialogs', ({ openPageDialog }) => use('help', ({ openHowToPlay }) => openHowToPlay(openPageDialog,
                this.block, (k) => this.helpPicture(k), () => this.screen.focus())));
        }
        else if (this.replaying && !REPLAY_COMMANDS.includes(id)) return;
        else if (id === IDM_PLAY_BOARD) this.askBoard('', false);
        else this.post(COMMAND, id);
    }

    // Play Board's dialog; the program reads the number, and a refusal asks again.
    askBoard(typed, refused) {
        this.lastBoard = typed;
        use('dialogs', ({ openBoardDialog }) => openBoardDialog(this.block, typed, refused, (answer) => {
            this.screen.focus();
            if (answer === null) return;
            this.lastBoard = answer;
            this.post(PLAY_BOARD, 0, 0, new TextEncoder().encode(answer.trim()));
        }));
    }

    // The line that offers a new version; `worker` waits to take over, or (null) another page
    // has let it take over already.
    offerUpdate(worker) {
        const line = document.getElementById('update');
        line.querySelector('span').textContent = text('page.updateReady');
        const button = line.querySelector('button');
        button.textContent = text('page.updateReload');
        button.onclick = () => {
            if (!worker || worker.state === 'activated' || worker.state === 'redundant') {
                location.reload();
                return;
            }
            takingOver = true;
            worker.postMessage('take-over');
        };
        if (line.hidden) {
            line.hidden = false;
            this.fit();
        }
    }

    boardRefused() {
        this.askBoard(this.lastBoard, true);
    }

    // ?board=N as typed in the address, into `buffer` as far as `size` bytes go; its whole
    // size, or -1 with none.
    addressBoard(buffer, size) {
        const typed = new URLSearchParams(location.search).get('board');
        if (typed === null) return -1;
        const bytes = new TextEncoder().encode(typed);
        HEAPU8.set(bytes.subarray(0, size), buffer);
        return bytes.length;
    }

    addressBoardRefused() {
        say(text('page.boardRefused', shortened(new URLSearchParams(location.search).get('board'))));
    }

    // The line under the game: the board of a chosen board's game or of a replay; hidden
    // otherwise. It is part of the block that fits the viewport.
    showBoard(board, replay) {
        const line = document.getElementById('board-line');
        line.hidden = board < 0;
        line.textContent = board < 0 ? '' : text(replay ? 'page.replayLine' : 'page.boardLine', board);
        this.fit();
    }

    saveReplay(pointer, size, board) {
        download(HEAPU8.slice(pointer, pointer + size),
            `${board < 0 ? 'quorvel-replay' : `quorvel-board-${board}`}${REPLAY_FILE_ENDING}`, REPLAY_MIME_TYPE);
        say('');
    }

    nothingToSave() {
        say(text('replay.nothingToSave'));
    }

    replayRefused(line, reason) {
        say(`${text('replay.refused').replace('%1', line)} ${reason}`);
    }

    // While a replay plays, the player's input waits; its controls show under the game, and
    // another replay opened takes its place.
    replayPlaying(playing) {
        this.replaying = playing;
        if (playing) {
            ++this.stats.replays;
            this.menu.close();
            say('');
        }
        this.stats.replaying = playing;
        this.block.dataset.replay = playing ? 'playing' : '';
        for (const id of ['save-replay', 'statistics', 'share-game']) document.getElementById(id).disabled = playing;
        this.controls?.playing(playing);
        if (!playing) this.closeReplayBox();
        this.fit();
    }

    replayControls(speed, canSkip) {
        this.stats.replaySpeed = speed;
        this.stats.replayCanSkip = canSkip;
        this.controls?.show(speed, canSkip);
    }

    // `file` checked and played back: from Open replay, or a file the system opened with the
    // installed page.
    openReplayFile(file) {
        ++this.stats.opening;
        use('replays', (replays) => {
            this.controls ??= new replays.ReplayControls(document.getElementById('replay-controls'),
                (id) => this.command(id));
            return replays.openReplayFile(this, file);
        }).finally(() => --this.stats.opening);
    }

    // A box of the replay's game, shown over the game for as long as the replay held it open,
    // answering nothing.
    showReplayBox(words, caption, yesNo, answer) {
        this.closeReplayBox();
        const held = { close: null };
        this.heldBox = held;
        use('dialogs', ({ showHeldBox }) => {
            if (this.heldBox === held) held.close = showHeldBox(document.getElementById('window'), words, caption, yesNo, answer);
        });
    }

    closeReplayBox() {
        this.heldBox?.close?.();
        this.heldBox = null;
    }

    tell(words) {
        say(words);
    }

    helpPicture(k) {
        const at = Module._quorvelHelpPicture?.(k);
        return at ? new Uint8ClampedArray(HEAPU8.buffer.slice(at, at + 20 * 20 * 4)) : null;
    }

    // The game's keys go to the program wherever the focus is but on a control of the page
    // (a menu, a button, a dialog), which keeps its own keys.
    key(event) {
        // A key the menus took (they run first) is theirs alone.
        if (event.defaultPrevented || event.ctrlKey || event.metaKey || event.altKey || this.menu.isOpen()) return;
        if (document.querySelector('dialog[open]:not([data-held])')) return;
        // Escape stops a replay, wherever the focus is.
        if (event.key === 'Escape' && this.replaying) {
            event.preventDefault();
            this.command(IDM_STOP_REPLAY);
            return;
        }
        const focus = document.activeElement;
        if (focus && focus !== document.body && focus !== this.screen) return;
        const key = gameKey(event);
        const ask = ASK_KEYS[event.key.toLowerCase()];
        if (key === undefined && ask !== undefined) {
            event.preventDefault();
            if (!event.repeat) this.post(ASK, ask);
            return;
        }
        if (key === undefined) return;
        event.preventDefault();
        this.post(KEY, key);
    }

    // A gamepad's button, as the key it stands for, where the keys would reach the game.
    padPress(name) {
        if (this.menu.isOpen() || document.querySelector('dialog[open]')) return;
        this.post(KEY, PAD_BUTTONS[name]);
    }

    // The words a screen reader says of the game, into the polite live region; the same words
    // again are said again.
    speak(words) {
        const region = document.getElementById('speech');
        if (region.textContent === words) region.textContent = '';
        region.textContent = words;
    }

    // High Contrast: as the player last chose it in this browser, else as the system asks.
    highContrast() {
        try {
            const kept = localStorage.getItem(HIGH_CONTRAST_KEY);
            if (kept !== null) return kept === '1';
        } catch {
            // Storage the browser denies the page keeps no choice: the system's wish holds.
        }
        return matchMedia('(prefers-contrast: more)').matches || matchMedia('(forced-colors: active)').matches;
    }

    setHighContrast(on) {
        this.menu.check(IDM_HIGH_CONTRAST, on);
        document.getElementById('paused').style.color = on ? HIGH_CONTRAST_WORDS : '';
        if (on === this.highContrast()) return;
        try {
            localStorage.setItem(HIGH_CONTRAST_KEY, on ? '1' : '0');
        } catch (error) {
            say(text('look.saveFailed') + ' ' + error.message);
        }
    }

    // The pause panel's words, over the panel the program draws.
    showPaused(paused) {
        const panel = document.getElementById('paused');
        panel.hidden = !paused;
        if (paused) {
            panel.querySelector('.title').textContent = text('paused.title');
            panel.querySelector('.hint').textContent = text('paused.hint');
        }
    }

    press(event) {
        if (event.button !== 0 || this.menu.isOpen() || document.querySelector('dialog[open]')) return;
        const rect = this.screen.getBoundingClientRect();
        const x = Math.floor(((event.clientX - rect.left) * GAME_WIDTH) / rect.width);
        const y = Math.floor(((event.clientY - rect.top) * GAME_HEIGHT) / rect.height);
        this.post(CLICK, x, y);
    }

    // One message of each kind but clicks, commands and answers waits at a time, as a
    // window's timer and paint messages do. `bytes` go with the message, their count as `a`.
    post(kind, a = 0, b = 0, bytes = null) {
        if (this.finished) return;
        if ((kind === TIMER || kind === PAINT) && this.queue.some((m) => m.kind === kind)) return;
        this.queue.push(bytes ? { kind, a: bytes.length, b, bytes } : { kind, a, b });
        if (this.waiter) {
            const waiter = this.waiter;
            this.waiter = null;
            waiter(this.queue.shift());
        }
    }

    // The next message; with `within` not negative, none (kind 0) once that many ms pass.
    async nextMessage(args, within) {
        this.stats.waiting = this.queue.length === 0;
        const message = this.queue.length > 0 ? this.queue.shift()
            : await new Promise((resolve) => {
                this.waiter = resolve;
                if (within < 0) return;
                this.waitTimer = setTimeout(() => {
                    this.waiter = null;
                    resolve({ kind: 0, a: 0, b: 0 });
                }, within);
            });
        clearTimeout(this.waitTimer);
        this.stats.waiting = false;
        this.taken = message.bytes || this.taken;
        HEAP32[args >> 2] = message.a;
        HEAP32[(args >> 2) + 1] = message.b;
        return message.kind;
    }

    takeMessageBytes(buffer) {
        HEAPU8.set(this.taken, buffer);
        this.taken = new Uint8Array(0);
    }

    // The browser's repeating timer keeps each step one period after the last one was due,
    // so the steps do not drift, and drops steps the page was too busy for instead of
    // making them up in a burst.
    setTimer(ms) {
        this.killTimer();
        this.timer = setInterval(() => {
            ++this.stats.timerSteps;
            this.post(TIMER);
        }, Math.max(0, ms));
    }

    killTimer() {
        clearInterval(this.timer);
        this.timer = null;
        // A step that was queued before the timer changed is gone with it.
        this.queue = this.queue.filter((m) => m.kind !== TIMER);
    }

    present(pixels, width, height, touched) {
        if (width !== GAME_WIDTH || height !== GAME_HEIGHT) return;
        // The view over the program's memory is made again once that memory has grown.
        if (!this.frame || this.frame.data.buffer !== HEAPU8.buffer || this.frameAt !== pixels) {
            this.frame = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
            this.frameAt = pixels;
        }
        // Each run of touched rows on its own: a flow step touches a few rows by the liquid
        // and a few by the score, far apart.
        const rows = HEAPU8.subarray(touched, touched + height);
        for (let top = rows.indexOf(1); top >= 0;) {
            let bottom = top;
            while (bottom < height && rows[bottom]) ++bottom;
            this.drawRows(top, bottom);
            top = rows.indexOf(1, bottom);
        }
        ++this.stats.presents;
        if (this.stats.firstFrameMs === null) {
            this.stats.firstFrameMs = performance.now();
            // The offline copy and the rest of the page come once the game shows, not in its way.
            setTimeout(() => {
                // The tab's icon too: nothing on the first frame's path but what it needs.
                document.querySelector('link[rel="icon"]').href = 'quorvel-32.png';
                offline(this);
                for (const name of Object.keys(LATER)) fetchLater(name).catch(() => {});
                use('journal', ({ Journal }) => {
                    this.journal.journal = new Journal(this, say);
                    return this.journal.journal.start(this.journal);
                });
            }, 0);
        }
    }

    drawRows(top, bottom) {
        if (!this.frame) return;
        if (this.factor === 1) {
            this.context.putImageData(this.frame, 0, 0, 0, top, GAME_WIDTH, bottom - top);
            return;
        }
        this.stagingContext.putImageData(this.frame, 0, 0, 0, top, GAME_WIDTH, bottom - top);
        const f = this.factor;
        this.context.drawImage(this.staging, 0, top, GAME_WIDTH, bottom - top,
            0, top * f, GAME_WIDTH * f, (bottom - top) * f);
    }

    checkMenuItem(id, checked) {
        this.menu.check(id, checked);
    }

    playSound(id, wav, size, loop) {
        ++this.stats.sounds[loop ? 'loop' : 'once'];
        this.sound.play(id, HEAPU8.subarray(wav, wav + size), loop);
    }

    async playSoundToEnd(id, wav, size) {
        ++this.stats.sounds.sync;
        const seconds = this.sound.play(id, HEAPU8.subarray(wav, wav + size), false);
        await this.sleep(seconds * 1000);
    }

    stopSound() {
        ++this.stats.sounds.stop;
        this.sound.stop();
    }

    text(pointer, size) {
        return new TextDecoder().decode(HEAPU8.subarray(pointer, pointer + size));
    }

    openBox(box, text, caption, yesNo) {
        this.menu.close();
        use('dialogs', ({ openBox }) => openBox(document.getElementById('window'), text, caption, yesNo,
            (answer) => this.post(ANSWER, box, answer)));
    }

    openNameDialog(box, prefill) {
        this.menu.close();
        use('dialogs', ({ openNameDialog }) => openNameDialog(this.screen, prefill, (answer, text) => {
            this.names.set(box, new TextEncoder().encode(text));
            this.post(ANSWER, box, answer);
        }));
    }

    // The edit's text as UTF-8, read right after the answer: its size, then its bytes.
    nameText(box) {
        return this.names.get(box) || new Uint8Array(0);
    }

    takeNameText(box, buffer) {
        HEAPU8.set(this.nameText(box), buffer);
        this.names.delete(box);
    }

    async sleep(ms) {
        this.stats.sleeping = true;
        await new Promise((resolve) => setTimeout(resolve, ms));
        this.stats.sleeping = false;
    }

    calendarSeconds() {
        if (this.clock === null) return Math.floor(Date.now() / 1000) % 2 ** 32;
        return (this.clock + Math.floor((performance.now() - this.started) / 1000)) % 2 ** 32;
    }

    // `starting`: before the first frame, which need not wait for the storage.
    async openScoreFile(how, starting) {
        const early = this.firstOpen;
        this.firstOpen = null;
        if (early) {
            if (how === OPEN_EXISTING) return early;
            const handle = await early;
            if (handle) this.files.close(handle);
        }
        return this.files.open(how, starting);
    }

    fileRead(file, buffer, size) {
        return this.files.read(file, HEAPU8.subarray(buffer, buffer + size));
    }

    fileWrite(file, buffer, size) {
        return this.files.write(file, HEAPU8.subarray(buffer, buffer + size));
    }

    fileRewind(file) {
        this.files.rewind(file);
    }

    fileFlush(file) {
        return this.files.flush(file);
    }

    fileClose(file) {
        this.files.close(file);
    }

    ended(code) {
        this.finished = true;
        this.killTimer();
        this.sound.close();
        document.title = 'quorvel';
        const page = document.createElement('main');
        page.className = 'ended';
        const words = document.createElement('p');
        words.textContent = text('page.ended');
        const again = document.createElement('a');
        again.href = location.href;
        again.textContent = text('page.startAgain');
        page.append(words, again);
        document.body.replaceChildren(page);
        document.body.dataset.exitCode = String(code);
    }
}

// The page's service worker, from wherever the page is served. A new version, once its
// worker has installed beside this page's, is offered with a button that reloads into it:
// the new worker takes over only when asked, and every page it then controls is told to
// reload, so a page never runs the files of two versions.
let takingOver = false;
function offline(host) {
    const workers = navigator.serviceWorker;
    if (!workers) return;
    workers.register('service_worker.js').then((registration) => {
        const offer = () => {
            if (registration.waiting && workers.controller) host.offerUpdate(registration.waiting);
        };
        offer();
        registration.addEventListener('updatefound', () => {
            const installing = registration.installing;
            installing?.addEventListener('statechange', () => {
                if (installing.state === 'installed') offer();
            });
        });
    }).catch(() => {});
    // The first worker's claim of this page is no new version.
    let controller = workers.controller;
    workers.addEventListener('controllerchange', () => {
        const before = controller;
        controller = workers.controller;
        if (takingOver) location.reload();
        else if (before) host.offerUpdate(null);
    });
}

// Saves `bytes` as a download named `name`.
function download(bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// What an address gave, shortened for a message: no board number is longer than ten digits.
const SHOWN_AT_MOST = 24;
function shortened(typed) {
    const characters = Array.from(typed);
    return characters.length <= SHOWN_AT_MOST ? typed : `${characters.slice(0, SHOWN_AT_MOST - 4).join('')}…`;
}

function say(words) {
    document.getElementById('storage-status').textContent = words;
}

// A failure of the storage in plain words: the game plays on with what it has.
function storageProblem(error) {
    const name = error?.name || '';
    if (name === 'QuotaExceededError') return text('page.storageFull');
    if (name === 'SecurityError' || name === 'InvalidStateError' || name === 'NotAllowedError' || !globalThis.indexedDB) {
        return text('page.storageRefused');
    }
    return error?.message || String(error);
}

function sayProblem(error) {
    if (error instanceof HeldElsewhere) say(text('page.scoreFileHeld'));
    else say(text('page.storeFailed', storageProblem(error)));
}

// The score file's bytes out of the browser and back, to carry them to and from the
// desktop and Windows programs.
function offerScoreFile(host) {
    const exportButton = document.getElementById('export-scores');
    exportButton.textContent = text('page.export');
    exportButton.addEventListener('click', () => {
        withScoreFile(async (bytes) => {
            if (bytes === null) {
                say(text('page.noScoreFile'));
                return undefined;
            }
            download(bytes, SCORE_FILE_NAME, 'application/octet-stream');
            say('');
            return undefined;
        }).catch(sayProblem);
    });
    pickFile(host, 'import-button', 'import-scores', text('page.import'), (chosen) =>
        use('scoreFile', (reader) => use('dialogs', (dialogs) => offerImport(host, chosen, reader, dialogs))));
}

// Opens the browser's file chooser of the hidden file input `input`; the game waits while it
// is open. Every chooser of the page opens so.
function chooseFile(host, input) {
    if (input.dataset.choosing === undefined) {
        const done = () => {
            if (input.dataset.choosing !== '1') return;
            input.dataset.choosing = '0';
            host.dialogShown(false);
        };
        input.addEventListener('cancel', done);
        // Before the input's own change handlers, which may open a dialog of their own.
        input.addEventListener('change', done, { capture: true });
        input.chooserDone = done;
    }
    if (input.dataset.choosing !== '1') {
        input.dataset.choosing = '1';
        host.dialogShown(true);
    }
    // A browser that tells neither a choice nor a cancel still gives the page back its focus
    // when its chooser closes.
    addEventListener('focus', () => setTimeout(input.chooserDone, 1000), { once: true });
    input.click();
}

// The button `buttonId`, labelled `label`, opens the hidden file input `inputId`; `take` gets
// the file chosen. The input is emptied, so the same file can be chosen again.
function pickFile(host, buttonId, inputId, label, take) {
    const input = document.getElementById(inputId);
    const button = document.getElementById(buttonId);
    button.textContent = label;
    button.addEventListener('click', () => chooseFile(host, input));
    input.addEventListener('change', () => {
        const file = input.files[0];
        input.value = '';
        if (file) take(file);
    });
}

async function offerImport(host, chosen, { readScoreFile, describeScoreFile }, { openPageDialog }) {
    // A file of another size is refused unread.
    const bytes = chosen.size === SCORE_FILE_SIZE ? new Uint8Array(await chosen.arrayBuffer()) : { length: chosen.size };
    const file = readScoreFile(bytes);
    if (file.refused) {
        say(text('page.importRefused', file.refused));
        return;
    }
    say('');
    const body = document.createElement('div');
    const question = document.createElement('p');
    question.className = 'page-question';
    question.textContent = text('page.importAsk');
    const table = document.createElement('pre');
    table.className = 'page-table';
    table.textContent = describeScoreFile(file);
    body.append(question, table);
    openPageDialog(host.block, text('page.import'), body,
        [[text('page.importReplace'), 1], [text('name.cancel'), 0]], 0, (replace) => {
            if (!replace) return;
            withScoreFile(() => bytes).then(() => {
                say(text('page.imported'));
                host.post(OPTIONS, file.difficulty, file.sound);
            }, sayProblem);
        });
}

// The last game out as a replay, and a replay file in, checked and played back by the program.
function offerReplays(host) {
    const save = document.getElementById('save-replay');
    save.textContent = text('page.saveReplay');
    save.addEventListener('click', () => host.post(SAVE_REPLAY));
    pickFile(host, 'open-replay', 'open-replay-file', text('page.openReplay'), (chosen) => host.openReplayFile(chosen));
    // The installed page opens the replay files the system hands it.
    globalThis.launchQueue?.setConsumer(async ({ files }) => {
        if (files?.length) host.openReplayFile(await files[0].getFile());
    });
}

// Statistics and Share below the game, once the journal has come.
function offerJournal(host) {
    const journal = (work) => use('journal', () => host.journal.journal && work(host.journal.journal));
    const input = document.getElementById('import-games-file');
    input.addEventListener('change', () => {
        const file = input.files[0];
        input.value = '';
        if (file) journal((kept) => kept.importGames(file));
    });
    const statistics = document.getElementById('statistics');
    statistics.textContent = text('page.statistics');
    statistics.addEventListener('click', () => {
        if (host.replaying) return;
        journal((kept) => use('dialogs', (dialogs) => use('journal', ({ openStatistics }) =>
            openStatistics(kept, dialogs, () => chooseFile(host, input)))));
    });
    const share = document.getElementById('share-game');
    share.textContent = text('page.share');
    share.addEventListener('click', () => journal((kept) => kept.share(null)));
}

reportProblems((error, stored) => say(text(stored ? 'page.storeFailed' : 'page.storageUnavailable', storageProblem(error))));
const host = new Host();
offerScoreFile(host);
offerReplays(host);
offerJournal(host);
document.getElementById('landscape-hint').textContent = text('page.landscapeHint');
globalThis.quorvelPage = host.stats;
globalThis.Module = {
    quorvel: host,
    // The program compiled early by the page's head, or, failing that, as quorvel.js would.
    instantiateWasm(imports, receive) {
        const compiled = globalThis.quorvelCompiled;
        const instantiate = compiled
            ? compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
            : Promise.reject(new Error('not compiled'));
        instantiate.catch(() => WebAssembly.instantiateStreaming(fetch('quorvel.wasm', { credentials: 'same-origin' }), imports)
            .then((result) => receive(result.instance, result.module)))
            .catch((reason) => say(text('page.stopped', reason)));
        return {};
    },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (reason) => say(text('page.stopped', reason)),
};
