// The page installed for offline play from a subpath: version 1 plays with the network gone;
// version 2, once served, takes over on the next visit and version 1's cache is gone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdtemp, rm, writeFile } from 'node:fs/promises';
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
    // A page of the same address outside the game's scope.
    await writeFile(join(root, 'outside.html'), '<!doctype html><title>outside</title>\n');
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
    await appendFile(join(dir, 'dialogs.js'), '\n// version 2\n');
    execFileSync('cmake', [`-DDIR=${dir}`, `-DTEMPLATE=${join(ROOT, 'app/web/page/service_worker.js')}`,
        '-P', join(ROOT, 'app/web/service_worker.cmake')]);
    await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
    });
    await until(page, async () => (await navigator.serviceWorker.getRegistration()).waiting !== null);
    // Still version 1 while its page is open: never two versions in one page.
    assert.doesNotMatch(await page.evaluate(() => fetch('dialogs.js').then((r) => r.text())), /version 2/);
    await page.close();

    // With no page of it open, the new version takes over: seen from outside the page's
    // scope, so that no new page of the old version holds it back meanwhile.
    const next = await context.newPage();
    await next.goto(`${server.url}outside.html`);
    await until(next, async (scope) => {
        const registration = await navigator.serviceWorker.getRegistration(scope);
        return registration && !registration.waiting && !registration.installing;
    }, server.url + sub);
    await visit(next);
    await until(next, async (old) => {
        const names = await globalThis.caches.keys();
        return names.length === 1 && names[0] !== old;
    }, first[0]);
    // Every visit from now on is version 2's.
    await visit(next);
    assert.match(await next.evaluate(() => fetch('dialogs.js').then((r) => r.text())), /version 2/);
    await context.close();
});

test('a new version waiting is offered with a button that reloads every open page into it', async () => {
    const context = await browser.newContext({ locale: 'en-US' });
    const pages = [await context.newPage(), await context.newPage()];
    for (const page of pages) await visit(page);
    for (const page of pages) await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const update = (page) => page.locator('#update');
    assert.equal(await update(pages[0]).isVisible(), false);

    const dir = join(root, sub);
    await appendFile(join(dir, 'dialogs.js'), '\n// version 3\n');
    execFileSync('cmake', [`-DDIR=${dir}`, `-DTEMPLATE=${join(ROOT, 'app/web/page/service_worker.js')}`,
        '-P', join(ROOT, 'app/web/service_worker.cmake')]);
    // A reload checks for a new version, which then waits beside this one and is offered.
    await visit(pages[0]);
    await update(pages[0]).waitFor();
    assert.equal(await update(pages[0]).textContent(), 'A new version of quorvel is ready. Reload to use it');
    if (process.env.QUORVEL_SCREENSHOTS) await pages[0].screenshot({ path: join(process.env.QUORVEL_SCREENSHOTS, 'update.png') });
    assert.doesNotMatch(await pages[0].evaluate(() => fetch('dialogs.js').then((r) => r.text())), /version 3/);
    // Its button reloads into it; the other page, now under the new version, offers a reload.
    await Promise.all([pages[0].waitForEvent('load'), update(pages[0]).locator('button').click()]);
    await pages[0].waitForFunction(() => globalThis.quorvelPage?.presents >= 1);
    assert.match(await pages[0].evaluate(() => fetch('dialogs.js').then((r) => r.text())), /version 3/);
    assert.equal(await update(pages[0]).isVisible(), false);
    await update(pages[1]).waitFor();
    await Promise.all([pages[1].waitForEvent('load'), update(pages[1]).locator('button').click()]);
    await pages[1].waitForFunction(() => globalThis.quorvelPage?.presents >= 1);
    assert.match(await pages[1].evaluate(() => fetch('dialogs.js').then((r) => r.text())), /version 3/);
    await until(pages[1], async () => (await globalThis.caches.keys()).length === 1);
    await context.close();
});
