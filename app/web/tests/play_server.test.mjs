// The server scripts/play-web.sh runs: the page's files with their types, compressed where a
// web server compresses them, byte for byte the built files once unpacked; the page plays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { get } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { launch, PAGE_DIR, ROOT } from './support.mjs';

function fetchRaw(url, headers) {
    return new Promise((done, fail) => {
        get(url, { headers }, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
        }).on('error', fail);
    });
}

test('the play server sends the page compressed, with its types, and the page plays from it', async () => {
    const server = spawn('python3', [join(ROOT, 'scripts/serve-web.py'), PAGE_DIR, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    try {
        const url = await new Promise((done) => {
            server.stdout.on('data', (chunk) => {
                const found = String(chunk).match(/http:\/\/127\.0\.0\.1:\d+\//);
                if (found) done(found[0]);
            });
        });
        const cases = [
            ['', 'text/html', true, 'index.html'],
            ['quorvel.wasm', 'application/wasm', true, 'quorvel.wasm'],
            ['quorvel.js', 'text/javascript', true, 'quorvel.js'],
            ['icon-192.png', 'image/png', false, 'icon-192.png'],
        ];
        for (const [path, type, zipped, file] of cases) {
            const response = await fetchRaw(url + path, { 'Accept-Encoding': 'gzip, deflate, br' });
            assert.equal(response.status, 200, path);
            assert.match(response.headers['content-type'], new RegExp(`^${type}`), path);
            assert.equal(response.headers['content-encoding'], zipped ? 'gzip' : undefined, path);
            const body = zipped ? gunzipSync(response.body) : response.body;
            assert.ok(body.equals(await readFile(join(PAGE_DIR, file))), path);
        }
        // Nothing compressed to a client that did not ask; nothing outside the folder.
        assert.equal((await fetchRaw(`${url}quorvel.wasm`, {})).headers['content-encoding'], undefined);
        assert.equal((await fetchRaw(`${url}../../CMakeLists.txt`, {})).status, 404);

        const browser = await launch();
        const page = await browser.newPage();
        await page.goto(url);
        await page.waitForFunction(() => globalThis.quorvelPage?.presents >= 1);
        await browser.close();
    } finally {
        server.kill();
    }
});
