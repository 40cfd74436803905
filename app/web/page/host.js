// The page's side of the Host: it queues the window's messages for the program, which awaits
// them one at a time, and carries out what the program asks of the window.
import { MenuBar } from './menu.js';
import { openBox, openNameDialog } from './dialogs.js';
import { Sound } from './audio.js';
import { ScoreFiles, withScoreFile, IMPORT_LIMIT, OPEN_EXISTING } from './storage.js';

// Message kinds, as app/web/web_host.h numbers them.
const TIMER = 1;
const PAINT = 2;
const CLICK = 3;
const COMMAND = 4;
const CLOSE = 5;
const ANSWER = 6;

const GAME_WIDTH = 484;
const GAME_HEIGHT = 196;

// Test-only: ?clock=SECONDS fixes the calendar second at the page's start.
function fixedClock() {
    const text = new URLSearchParams(location.search).get('clock');
    return text !== null && /^\d+$/.test(text) ? Number(text) % 2 ** 32 : null;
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
        this.firstOpen = this.files.open(OPEN_EXISTING);
        this.names = new Map();
        this.finished = false;
        // What tests and the benchmark read.
        this.stats = { presents: 0, firstFrameMs: null, timerSteps: 0, waiting: false, sleeping: false,
            sounds: { once: 0, loop: 0, sync: 0, stop: 0 } };
        this.screen = document.getElementById('screen');
        this.frame = new ImageData(GAME_WIDTH, GAME_HEIGHT);
        this.staging = document.createElement('canvas');
        this.staging.width = GAME_WIDTH;
        this.staging.height = GAME_HEIGHT;
        this.stagingContext = this.staging.getContext('2d');
        this.menu = new MenuBar(document.getElementById('menubar'), (id) => this.post(COMMAND, id));
        this.fitToDisplay();
        this.screen.addEventListener('pointerdown', (event) => this.press(event));
        addEventListener('pagehide', (event) => {
            if (!event.persisted) this.post(CLOSE);
        });
    }

    // A whole number of device pixels for each game pixel, nearest to the display's ratio.
    fitToDisplay() {
        const ratio = window.devicePixelRatio || 1;
        const factor = Math.max(1, Math.round(ratio));
        this.factor = factor;
        this.screen.width = GAME_WIDTH * factor;
        this.screen.height = GAME_HEIGHT * factor;
        this.screen.style.width = `${(GAME_WIDTH * factor) / ratio}px`;
        this.screen.style.height = `${(GAME_HEIGHT * factor) / ratio}px`;
        // A desynchronized canvas reaches the screen without a full frame of the page: a flow
        // step costs about half the CPU.
        this.context = this.screen.getContext('2d', { alpha: false, desynchronized: true });
        this.context.imageSmoothingEnabled = false;
        this.drawRows(0, GAME_HEIGHT);
        matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', () => {
            this.fitToDisplay();
            this.post(PAINT);
        }, { once: true });
    }

    press(event) {
        if (event.button !== 0 || this.menu.isOpen() || document.querySelector('dialog[open]')) return;
        const rect = this.screen.getBoundingClientRect();
        const x = Math.floor(((event.clientX - rect.left) * GAME_WIDTH) / rect.width);
        const y = Math.floor(((event.clientY - rect.top) * GAME_HEIGHT) / rect.height);
        this.post(CLICK, x, y);
    }

    // One message of each kind but clicks, commands and answers waits at a time, as a
    // window's timer and paint messages do.
    post(kind, a = 0, b = 0) {
        if (this.finished) return;
        if ((kind === TIMER || kind === PAINT) && this.queue.some((m) => m.kind === kind)) return;
        this.queue.push({ kind, a, b });
        if (this.waiter) {
            const waiter = this.waiter;
            this.waiter = null;
            waiter(this.queue.shift());
        }
    }

    async nextMessage(args) {
        this.stats.waiting = this.queue.length === 0;
        const message = this.queue.length > 0 ? this.queue.shift()
            : await new Promise((resolve) => { this.waiter = resolve; });
        this.stats.waiting = false;
        HEAP32[args >> 2] = message.a;
        HEAP32[(args >> 2) + 1] = message.b;
        return message.kind;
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
        // Each run of touched rows on its own: a flow step touches a few rows by the liquid
        // and a few by the score, far apart.
        const rows = HEAPU8.subarray(touched, touched + height);
        const source = new Uint32Array(HEAPU8.buffer, pixels, width * height);
        const target = new Uint32Array(this.frame.data.buffer);
        for (let top = rows.indexOf(1); top >= 0;) {
            let bottom = top;
            while (bottom < height && rows[bottom]) ++bottom;
            // 0xFFRRGGBB words to R, G, B, A bytes.
            for (let i = top * width; i < bottom * width; ++i) {
                const p = source[i];
                target[i] = (p & 0xff00ff00) | ((p >> 16) & 0xff) | ((p & 0xff) << 16);
            }
            this.drawRows(top, bottom);
            top = rows.indexOf(1, bottom);
        }
        ++this.stats.presents;
        if (this.stats.firstFrameMs === null) this.stats.firstFrameMs = performance.now();
    }

    drawRows(top, bottom) {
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
        openBox(this.screen.parentElement, text, caption, yesNo, (answer) => this.post(ANSWER, box, answer));
    }

    openNameDialog(box, prefill) {
        this.menu.close();
        openNameDialog(this.screen, prefill, (answer, text) => {
            this.names.set(box, new TextEncoder().encode(text));
            this.post(ANSWER, box, answer);
        });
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

    async openScoreFile(how) {
        const early = this.firstOpen;
        this.firstOpen = null;
        if (early) {
            if (how === OPEN_EXISTING) return early;
            const handle = await early;
            if (handle) this.files.close(handle);
        }
        return this.files.open(how);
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
        const text = document.createElement('p');
        text.textContent = 'quorvel has ended.';
        const again = document.createElement('a');
        again.href = location.href;
        again.textContent = 'Start again';
        page.append(text, again);
        document.body.replaceChildren(page);
        document.body.dataset.exitCode = String(code);
    }
}

function say(text) {
    document.getElementById('storage-status').textContent = text;
}

// The score file's bytes out of the browser and back, to carry them to and from the
// desktop and Windows programs.
function offerScoreFile() {
    document.getElementById('export-scores').addEventListener('click', () => {
        withScoreFile(async (bytes) => {
            if (bytes === null) {
                say('No score file yet.');
                return undefined;
            }
            const link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
            link.download = 'Quorvel.hsc';
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 0);
            say('');
            return undefined;
        }).catch((error) => say(error.message));
    });
    const input = document.getElementById('import-scores');
    input.addEventListener('change', async () => {
        const chosen = input.files[0];
        input.value = '';
        if (!chosen) return;
        if (chosen.size > IMPORT_LIMIT) {
            say('That file is too large to be a score file.');
            return;
        }
        const bytes = new Uint8Array(await chosen.arrayBuffer());
        withScoreFile(() => bytes).then(() => say('Score file imported.'), (error) => say(error.message));
    });
}

const host = new Host();
offerScoreFile();
globalThis.quorvelPage = host.stats;
globalThis.Module = {
    quorvel: host,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (reason) => say(`quorvel stopped: ${reason}`),
};
