// What the page's tests and measurements share: a static server on 127.0.0.1, headless
// Chromium found on PATH, and helpers that read the page.
import { createServer } from 'node:http';
import { gzipSync } from 'node:zlib';
import { readFile, stat } from 'node:fs/promises';
import { accessSync, constants, readFileSync } from 'node:fs';
import { delimiter, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { runInNewContext } from 'node:vm';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
export const ROOT = resolve(here, '../../..');
// The numbers and names the page shares with the program, as its constants.js sets them: the
// helpers below reach the storage from pages that are not the game, which have none.
const sandbox = {};
runInNewContext(readFileSync(join(ROOT, 'app/web/page/constants.js'), 'utf8'), { globalThis: sandbox });
export const PAGE_CONSTANTS = sandbox.quorvelConstants;
const STORAGE = { ...PAGE_CONSTANTS.DATABASE, FILE: PAGE_CONSTANTS.SCORE_FILE_NAME };
// The page as scripts/build-web.sh leaves it.
export const PAGE_DIR = process.env.QUORVEL_WEB_DIR || join(ROOT, 'build-web/app/web');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

// What a web server would send compressed (the pictures are compressed already).
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.webmanifest']);

// Serves `dir` on 127.0.0.1 at a free port; resolves to { url, close }. With `compress`, as a
// web server does: gzip to a browser that takes it.
export function serve(dir = PAGE_DIR, { compress = false } = {}) {
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        const file = normalize(join(dir, path.endsWith('/') ? `${path}index.html` : path));
        try {
            if (!file.startsWith(normalize(dir)) || !(await stat(file)).isFile()) throw new Error();
            const body = await readFile(file);
            const headers = {
                'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-store',
            };
            const zip = compress && COMPRESSED.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
            if (zip) {
                headers['Content-Encoding'] = 'gzip';
                headers.Vary = 'Accept-Encoding';
            }
            response.writeHead(200, headers);
            response.end(zip ? gzipSync(body) : body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    return new Promise((done) => {
        server.listen(0, '127.0.0.1', () => {
            done({
                url: `http://127.0.0.1:${server.address().port}/`,
                close: () => new Promise((closed) => server.close(closed)),
            });
        });
    });
}

// QUORVEL_CHROMIUM, else the first chromium on PATH.
export function chromiumPath() {
    if (process.env.QUORVEL_CHROMIUM) return process.env.QUORVEL_CHROMIUM;
    for (const dir of (process.env.PATH || '').split(delimiter)) {
        const candidate = join(dir, 'chromium');
        try {
            accessSync(candidate, constants.X_OK);
            return candidate;
        } catch {
            // Not here.
        }
    }
    throw new Error('chromium was not found on PATH (or set QUORVEL_CHROMIUM)');
}

// Headless, and quiet on a machine whose network reaches nothing outside.
export function launch() {
    return chromium.launch({
        executablePath: chromiumPath(),
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'],
    });
}

// The page's figures (presents, first frame, timer steps).
export function stats(page) {
    return page.evaluate(() => ({ ...globalThis.quorvelPage }));
}

export async function waitForPresents(page, count) {
    await page.waitForFunction((n) => globalThis.quorvelPage && globalThis.quorvelPage.presents >= n, count);
}

// The 64-bit FNV-1a hash that quorvel-sim prints as `screen`, of the game area read back
// from the canvas: R, G, B of one device pixel in each game pixel, rows top to bottom.
export function screenHash(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const factor = canvas.width / 484;
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        // 64-bit arithmetic on four 16-bit limbs, low first: BigInt would be far slower.
        const h = [0x2325, 0x8422, 0x9ce4, 0xcbf2];
        const mix = (byte) => {
            h[0] ^= byte;
            // times 0x100000001b3: h * 0x1b3 + (h << 40)
            const m = h.map((limb) => limb * 0x1b3);
            const out = [0, 0, 0, 0];
            let carry = 0;
            for (let k = 0; k < 4; ++k) {
                let v = m[k] + carry;
                if (k === 2) v += (h[0] << 8) & 0xffff;
                if (k === 3) v += ((h[1] << 8) & 0xffff) + (h[0] >> 8);
                out[k] = v & 0xffff;
                carry = Math.floor(v / 0x10000);
            }
            h.splice(0, 4, ...out);
        };
        const half = factor >> 1;
        for (let y = 0; y < 196; ++y) {
            for (let x = 0; x < 484; ++x) {
                const i = ((y * factor + half) * canvas.width + x * factor + half) * 4;
                mix(data[i]);
                mix(data[i + 1]);
                mix(data[i + 2]);
            }
        }
        return h.reverse().map((limb) => limb.toString(16).padStart(4, '0')).join('');
    });
}

// quorvel-sim from the native build, as the check leaves it.
export const SIM = process.env.QUORVEL_SIM || join(ROOT, 'build/app/sim/quorvel-sim');

// Runs a sim script; resolves to its events, one object a line.
export async function runSim(lines, { scoreDir } = {}) {
    const { execFile } = await import('node:child_process');
    const args = scoreDir ? ['--score-dir', scoreDir, '-'] : ['-'];
    return new Promise((done, fail) => {
        const child = execFile(SIM, args, (error, stdout, stderr) => {
            if (error) fail(new Error(`quorvel-sim: ${error.message}\n${stderr}`));
            else done(stdout.trim().split('\n').map((line) => JSON.parse(line)));
        });
        child.stdin.end(`${lines.join('\n')}\n`);
    });
}

// A page of the game. `clock` fixes the calendar second; `paused` puts the page's timers on
// a clock that moves only by `advance`, so the page keeps in step with the simulator; `query`
// goes on the address as well (board=N, lang=en).
export async function openGame(context, { clock = null, paused = false, query = '' } = {}) {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.errors = errors;
    if (paused) {
        await page.clock.install({ time: 0 });
        await page.clock.pauseAt(1000);
    }
    const { url } = context.server;
    const search = [clock === null ? '' : `clock=${clock}`, query].filter((part) => part).join('&');
    await page.goto(search ? `${url}?${search}` : url);
    await waitForPresents(page, 1);
    await idle(page);
    return page;
}

// Until the program waits for its next message with none queued, or sleeps, and no replay
// file is being read and checked.
export function idle(page) {
    return page.waitForFunction(() => {
        const stats = globalThis.quorvelPage;
        return stats && (stats.waiting || stats.sleeping) && !stats.opening;
    }, null, { polling: 10 });
}

export async function advance(page, ms) {
    await page.clock.runFor(ms);
    await idle(page);
}

// A left press on game pixel (x, y).
export async function click(page, x, y) {
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.click(box.x + ((x + 0.5) * box.width) / 484, box.y + ((y + 0.5) * box.height) / 196);
    await idle(page);
}

// The open box's caption and text, once one is open; `dialog` stays this very dialog.
export async function openDialog(page) {
    const newest = page.locator('dialog[open]').last();
    await newest.waitFor();
    const dialog = page.locator(`dialog[data-serial="${await newest.getAttribute('data-serial')}"]`);
    return {
        kind: await dialog.getAttribute('data-kind'),
        caption: await dialog.locator('.caption').textContent(),
        text: (await dialog.locator('.box-text').count()) ? await dialog.locator('.box-text').textContent() : null,
        dialog,
    };
}

// Presses the open dialog's button whose text starts with `label`.
export async function press(page, label) {
    const dialog = await page.locator('dialog[open]').last().elementHandle();
    await (await dialog.$(`button:has-text("${label}")`)).click();
    await dialog.waitForElementState('hidden');
    await idle(page);
}

// Runs a page's game out (the liquid leaves the valve and finds no pipe: a short game with
// a few points) and resolves to its name dialog, left open.
export async function nameDialog(page) {
    await advance(page, 14000);
    const over = await openDialog(page);
    if (over.caption !== 'Game Over') throw new Error(`not the Game Over box: ${over.caption}`);
    await press(page, 'OK');
    const dialog = await openDialog(page);
    if (dialog.kind !== 'name') throw new Error(`not the name dialog: ${dialog.kind}`);
    return dialog.dialog;
}

// The menu items' check marks, by command id.
// The two options' marks, by command id.
export function checkMarks(page) {
    return page.evaluate(() => {
        const { IDM_EASY, IDM_SOUND_OFF } = globalThis.quorvelConstants;
        return Object.fromEntries([...document.querySelectorAll('[role=menuitemcheckbox]')]
            .filter((item) => Number(item.dataset.id) >= IDM_EASY && Number(item.dataset.id) <= IDM_SOUND_OFF)
            .map((item) => [item.dataset.id, item.getAttribute('aria-checked') === 'true']));
    });
}

// The score file's bytes as the page stores them, or null.
export function storedBytes(page) {
    return page.evaluate(({ NAME, VERSION, STORE, FILE }) => new Promise((done, fail) => {
        const opening = indexedDB.open(NAME, VERSION);
        opening.onupgradeneeded = () => opening.result.createObjectStore(STORE);
        opening.onerror = () => fail(opening.error);
        opening.onsuccess = () => {
            const get = opening.result.transaction(STORE).objectStore(STORE).get(FILE);
            get.onsuccess = () => {
                opening.result.close();
                done(get.result === undefined ? null : [...new Uint8Array(get.result)]);
            };
        };
    }), STORAGE);
}

// The name of each record in a score file's bytes, best first.
export const storedNames = (bytes) => [0, 1, 2].map((k) => {
    const field = bytes.slice(2 + 14 * k + 4, 2 + 14 * k + 14);
    return Buffer.from(field.slice(0, field.indexOf(0))).toString();
});

// Puts `value` (an array of bytes, or anything else storage holds) under the score file's key.
export function storeValue(page, value, asBytes = true) {
    return page.evaluate(([stored, bytes, { NAME, VERSION, STORE, FILE }]) => new Promise((done, fail) => {
        const opening = indexedDB.open(NAME, VERSION);
        opening.onupgradeneeded = () => opening.result.createObjectStore(STORE);
        opening.onerror = () => fail(opening.error);
        opening.onsuccess = () => {
            const transaction = opening.result.transaction(STORE, 'readwrite');
            transaction.objectStore(STORE).put(bytes ? new Uint8Array(stored).buffer : stored, FILE);
            transaction.oncomplete = () => {
                opening.result.close();
                done();
            };
        };
    }), [value, asBytes, STORAGE]);
}

// A browser and a static server for one test file; each test takes a fresh context, so its
// storage starts empty. The page speaks Japanese unless a test gives another locale.
export async function session() {
    const server = await serve();
    const browser = await launch();
    return {
        async context(options = {}) {
            const context = await browser.newContext({ locale: 'ja-JP', ...options });
            context.server = server;
            return context;
        },
        async close() {
            await browser.close();
            await server.close();
        },
    };
}

// The events of one kind from a sim run.
export const events = (run, ev) => run.filter((event) => event.ev === ev);
