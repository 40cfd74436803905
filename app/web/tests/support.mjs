// What the page's tests and measurements share: a static server on 127.0.0.1, headless
// Chromium found on PATH, and helpers that read the page.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { accessSync, constants } from 'node:fs';
import { delimiter, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
export const ROOT = resolve(here, '../../..');
// The page as scripts/build-web.sh leaves it.
export const PAGE_DIR = process.env.QUORVEL_WEB_DIR || join(ROOT, 'build-web/app/web');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
};

// Serves `dir` on 127.0.0.1 at a free port; resolves to { url, close }.
export function serve(dir = PAGE_DIR) {
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        const file = normalize(join(dir, path.endsWith('/') ? `${path}index.html` : path));
        try {
            if (!file.startsWith(normalize(dir)) || !(await stat(file)).isFile()) throw new Error();
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-store',
            });
            response.end(body);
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

// The game area as R, G, B bytes, one sample per game pixel, read back from the canvas.
export function gameAreaRgb(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const factor = canvas.width / 484;
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const out = [];
        for (let y = 0; y < 196; ++y) {
            for (let x = 0; x < 484; ++x) {
                const i = ((y * factor + (factor >> 1)) * canvas.width + x * factor + (factor >> 1)) * 4;
                out.push(data[i], data[i + 1], data[i + 2]);
            }
        }
        return out;
    });
}

// The 64-bit FNV-1a hash quorvel-sim prints as `screen`.
export function fnv1a(bytes) {
    let hash = 0xcbf29ce484222325n;
    for (const byte of bytes) hash = BigInt.asUintN(64, (hash ^ BigInt(byte)) * 0x100000001b3n);
    return hash.toString(16).padStart(16, '0');
}
