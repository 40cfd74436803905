// The page installed for offline play from a subpath: version 1 plays with the network gone;
// version 2, once served, takes over on the next visit and version 1's cache is gone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, PAGE_DIR, ROOT } from './support.mjs';

let browser;
let root;
let server;
const sub = 'games/quorvel/';
before(async () => {
    root = await mkdtemp(join(tmpdir(), 'quorvel-offline-'));
    await cp(PAGE_DIR, join(root, sub), { recursive: true });
    server = await serve(root);
    browser = await launch();
});
after(async () => {
    await browser.close();
    await server.close();
    await rm(root, { recursive: true });
});

const caches = (page) => page.evaluate(() => globalThis.caches.keys());

// Until `check` (run in the page, and awaited there) holds.
async function until(page, check, arg) {
    for (let tries = 0; tries < 200; ++tries) {
        if (await page.evaluate(check, arg)) return;
        await page.waitForTimeout(50);
    }
    throw new Error(`never: ${check}`);
}

async function visit(page) {
    await page.goto(server.url + sub);
    await page.waitForFunction(() => globalThis.quorvelPage?.presents >= 1);
}

test('offline from a subpath, then the next version replaces the first', async () => {
    const context = await browser.newContext({ locale: 'en-US' });
    const page = await context.newPage();
    await visit(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const first = await caches(page);
    assert.equal(first.length, 1);
    assert.match(first[0], /^quorvel-[0-9a-f]{16}$/);

    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => globalThis.quorvelPage?.presents >= 1);
    assert.equal(await page.locator('.menu-title').first().textContent(), 'File');
    await context.setOffline(false);

    // Version 2: one file changed, its service worker written again as the build writes it.
    const dir = join(root, sub);
    await appendFile(join(dir, 'quorvel.css'), '\n/* version 2 */\n');
    execFileSync('cmake', [`-DDIR=${dir}`, `-DTEMPLATE=${join(ROOT, 'app/web/page/service_worker.js')}`,
        '-P', join(ROOT, 'app/web/service_worker.cmake')]);
    await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
    });
    await until(page, async () => (await navigator.serviceWorker.getRegistration()).waiting !== null);
    // Still version 1 while its page is open: never two versions in one page.
    assert.doesNotMatch(await page.evaluate(() => fetch('quorvel.css').then((r) => r.text())), /version 2/);
    await page.close();

    const next = await context.newPage();
    await visit(next);
    await until(next, async (old) => {
        const names = await globalThis.caches.keys();
        return names.length === 1 && names[0] !== old;
    }, first[0]);
    // Every visit from now on is version 2's.
    await visit(next);
    assert.match(await next.evaluate(() => fetch('quorvel.css').then((r) => r.text())), /version 2/);
    await context.close();
});
