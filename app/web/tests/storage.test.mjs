// The score file when the browser is less kind: four tabs entering scores at once, a tab
// closed while it stores, and storage that is full or refused: told in words, and the game
// plays on with what it has.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    session, openGame, advance, openDialog, press, storedBytes, idle, storedNames as names, nameDialog,
} from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

const scores = (bytes) => [0, 1, 2].map((k) => Buffer.from(bytes).readUInt32LE(2 + 14 * k));

test('four tabs entering scores at once: the table holds three of them, in order, and the storage is asked to stay', async () => {
    const context = await browser.context();
    await context.addInitScript(() => {
        globalThis.persistAsked = 0;
        navigator.storage.persist = async () => ++globalThis.persistAsked > 0;
    });
    const pages = [];
    for (const clock of [1000, 2000, 3000, 4000]) pages.push(await openGame(context, { clock, paused: true }));
    const dialogs = [];
    for (const page of pages) dialogs.push(await nameDialog(page));
    const typed = ['one', 'two', 'three', 'four'];
    await Promise.all(dialogs.map((dialog, k) => dialog.locator('input').fill(typed[k])));
    await Promise.all(dialogs.map((dialog) => dialog.locator('input').press('Enter')));
    const tables = await Promise.all(pages.map((page) => openDialog(page)));
    for (const table of tables) assert.equal(table.caption, 'High Score');
    await Promise.all(pages.map((page) => press(page, 'OK')));
    const stored = await storedBytes(pages[0]);
    assert.equal(stored.length, 52);
    const kept = names(stored);
    assert.equal(new Set(kept).size, 3);
    assert.ok(kept.every((name) => typed.includes(name)), `${kept}`);
    const [a, b, c] = scores(stored);
    assert.ok(a >= b && b >= c && c > 0);
    // The last table shown is what is stored.
    const shown = tables.map((table) => table.text);
    assert.ok(shown.some((text) => kept.every((name) => text.includes(name))), shown.join('\n--\n'));
    // Each page that stored a score asked once (the one left out may have written nothing).
    const asked = await Promise.all(pages.map((page) => page.evaluate(() => globalThis.persistAsked)));
    assert.ok(asked.every((n) => n <= 1) && asked.filter((n) => n === 1).length >= 3, `${asked}`);
    for (const page of pages) assert.deepEqual(page.errors, []);
    await context.close();
});

test('a tab closed while it stores leaves the old table or the new one, and the file free', async () => {
    for (let attempt = 0; attempt < 3; ++attempt) {
        const context = await browser.context();
        const page = await openGame(context, { clock: 1000, paused: true });
        const before = await storedBytes(page);
        const dialog = await nameDialog(page);
        await dialog.locator('input').fill('gone');
        await dialog.locator('input').press('Enter');
        await page.close();
        const next = await openGame(context, { clock: 2000, paused: true });
        const after = await storedBytes(next);
        assert.equal(after.length, 52);
        assert.ok(JSON.stringify(after) === JSON.stringify(before) || names(after)[0] === 'gone', `${after}`);
        // The next page has the file: its own score goes in.
        const mine = await nameDialog(next);
        await mine.locator('input').fill('next');
        await mine.locator('input').press('Enter');
        assert.match((await openDialog(next)).text, /next/);
        await context.close();
    }
});

// The storage failing once, as a busy disk can: the page's first open of the database is
// refused, every later one goes as ever.
const refusedOnce = () => {
    const open = IDBFactory.prototype.open;
    let refused = false;
    IDBFactory.prototype.open = function openAfterTheFirst(...args) {
        if (refused) return open.apply(this, args);
        refused = true;
        throw new DOMException('The disk was busy.', 'UnknownError');
    };
};

test('a database that failed to open is asked again: the next score is stored', async () => {
    const context = await browser.context({ locale: 'en-US' });
    await context.addInitScript(refusedOnce);
    const page = await openGame(context, { clock: 1000, paused: true });
    // The new score file, made after the first frame, is the first open: told, and refused.
    const status = page.locator('#storage-status');
    await status.filter({ hasText: 'could not be stored' }).waitFor();
    const dialog = await nameDialog(page);
    await dialog.locator('input').fill('again');
    await dialog.locator('input').press('Enter');
    const table = await openDialog(page);
    assert.equal(table.caption, 'High Score');
    assert.match(table.text, /again/);
    await press(page, 'OK');
    assert.equal(names(await storedBytes(page))[0], 'again');
    assert.deepEqual(page.errors, []);
    await context.close();
});

// The field keeps 9 bytes of UTF-8: typing stops there, whole characters only, so the name
// stored is the one the dialog shows, never a silent cut.
test('the name dialog takes no more of a name than the score file keeps', async () => {
    const context = await browser.context();
    const page = await openGame(context, { clock: 1000, paused: true });
    const edit = (await nameDialog(page)).locator('input');
    await edit.fill('');
    await edit.pressSequentially('\u5c71\u7530\u592a\u90ce\uff71\uff72\uff73');
    assert.equal(await edit.inputValue(), '\u5c71\u7530\u592a');
    await edit.press('Home');
    await edit.pressSequentially('ab');
    assert.equal(await edit.inputValue(), '\u5c71\u7530\u592a', 'nothing more fits before it either');
    // Of a paste, what fits.
    await edit.fill('T\u00ebster\u540d\u524d');
    assert.equal(await edit.inputValue(), 'T\u00ebster');
    await edit.fill('\u5c71\u7530\u592a\u90ce\uff71\uff72\uff73');
    await edit.press('Enter');
    await openDialog(page);
    await press(page, 'OK');
    assert.equal(names(await storedBytes(page))[0], '\u5c71\u7530\u592a');
    assert.deepEqual(page.errors, []);
    await context.close();
});

// Storage that refuses every write as over its quota, from before the page's first script.
const quotaFull = () => {
    IDBObjectStore.prototype.put = function put() {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
};
// Storage the browser denies this page, as with storage blocked for the site.
const refused = () => {
    IDBFactory.prototype.open = function open() {
        throw new DOMException('Access to storage is not allowed.', 'SecurityError');
    };
    IDBFactory.prototype.databases = () => Promise.reject(new DOMException('Access to storage is not allowed.', 'SecurityError'));
};

for (const [name, fault, words, reason] of [
    ['over its quota', quotaFull, "The score file could not be stored (the browser's storage for this page is full); the game plays on.",
        'The disk is full.'],
    ['refused', refused, 'This browser keeps no scores for this page (the browser does not let this page store data); the game plays on without them.',
        'The system reported an error.'],
]) {
    test(`storage ${name}: said in words, and the game plays on`, async () => {
        const context = await browser.context({ locale: 'en-US' });
        await context.addInitScript(fault);
        const page = await openGame(context, { clock: 1000, paused: true });
        const status = page.locator('#storage-status');
        await status.filter({ hasText: words }).waitFor();
        // The game runs out as ever, whatever the storage does.
        await advance(page, 14000);
        const over = await openDialog(page);
        assert.equal(over.caption, 'Game Over');
        await press(page, 'OK');
        // Its score is told lost, not dropped in silence.
        const told = await openDialog(page);
        assert.deepEqual([told.caption, told.text], ['High Score', `The score could not be saved.\n   ${reason}`]);
        await press(page, 'OK');
        await idle(page);
        assert.equal(await status.textContent(), words);
        assert.deepEqual(page.errors, []);
        await context.close();
    });
}
