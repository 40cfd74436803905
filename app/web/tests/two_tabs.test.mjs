// Two pages of one browser enter high scores into the same storage at once: both are kept.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { session, openGame, openDialog, press, storedBytes, storedNames as names, nameDialog } from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());


test('two pages entering high scores at once both keep theirs', async () => {
    const context = await browser.context();
    const pages = [await openGame(context, { clock: 1000, paused: true }),
        await openGame(context, { clock: 2000, paused: true })];
    const edits = [];
    for (const page of pages) edits.push((await nameDialog(page)).locator('input'));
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
