// Two pages of one browser enter high scores into the same storage at once: both are kept.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { session, openGame, advance, openDialog, press, storedBytes } from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

// The name of each record in the stored bytes, best first.
const names = (bytes) => [0, 1, 2].map((k) => {
    const field = bytes.slice(2 + 14 * k + 4, 2 + 14 * k + 14);
    return Buffer.from(field.slice(0, field.indexOf(0))).toString();
});

test('two pages entering high scores at once both keep theirs', async () => {
    const context = await browser.context();
    const pages = [await openGame(context, { clock: 1000, paused: true }),
        await openGame(context, { clock: 2000, paused: true })];
    // The liquid leaves the valve and finds no pipe: a short game with a few points.
    const edits = [];
    for (const page of pages) {
        await advance(page, 14000);
        const over = await openDialog(page);
        assert.equal(over.caption, 'Game Over');
        await press(page, 'OK');
        const dialog = await openDialog(page);
        assert.equal(dialog.kind, 'name');
        edits.push(dialog.dialog.locator('input'));
    }
    await edits[0].fill('alpha');
    await edits[1].fill('beta');
    // Both dialogs answered in the same moment: each page reads and rewrites the table.
    await Promise.all(edits.map((edit) => edit.press('Enter')));
    const tables = await Promise.all(pages.map((page) => openDialog(page)));
    for (const table of tables) assert.equal(table.caption, 'High Score');
    // The page that wrote second shows both entries.
    assert.ok(tables.some((table) => /alpha/.test(table.text) && /beta/.test(table.text)), tables.map((t) => t.text).join('\n--\n'));
    await Promise.all(pages.map((page) => press(page, 'OK')));
    const stored = names(await storedBytes(pages[0]));
    assert.deepEqual([...stored.slice(0, 2)].sort(), ['alpha', 'beta']);
    assert.equal(stored[2], 'nobody');
    for (const page of pages) assert.deepEqual(page.errors, []);
    await context.close();
});
