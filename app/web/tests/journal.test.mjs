// The page's journal: a game shared as a link that a fresh browser checks and plays to the
// same last screen and score as quorvel-sim; a tab closed mid-game offers its game again and
// resumes it to the same screen; the Statistics view counts the kept games.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { inflateSync } from 'node:zlib';
import { session, openGame, runSim, events, screenHash, advance, click, openDialog, press, idle } from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

const CLOCK = 1000;

// The journal's records, by name, as the page keeps them.
function journalRecords(page) {
    return page.evaluate(() => new Promise((done, fail) => {
        const { JOURNAL: { NAME, STORE } } = globalThis.quorvelConstants;
        const opening = indexedDB.open(NAME, 1);
        opening.onupgradeneeded = () => opening.result.createObjectStore(STORE);
        opening.onerror = () => fail(opening.error);
        opening.onsuccess = () => {
            const store = opening.result.transaction(STORE).objectStore(STORE);
            const keys = store.getAllKeys();
            const values = store.getAll();
            values.onsuccess = () => {
                opening.result.close();
                done(Object.fromEntries(keys.result.map((key, i) => [key, values.result[i]])));
            };
        };
    }));
}

async function waitForRecord(page, test) {
    for (let tries = 0; tries < 200; ++tries) {
        const records = await journalRecords(page);
        const found = Object.entries(records).find(([name, words]) => test(name, words));
        if (found) return found;
        await page.waitForTimeout(25);
    }
    throw new Error('no such record in the journal');
}

// Two pieces laid by the valve of second 1000's board (column 4, row 3, its outlet up).
async function layPieces(page) {
    await click(page, 190, 55);
    await click(page, 190, 35);
}

test('a game shared as a link plays in a fresh browser to quorvel-sim\'s last screen', async () => {
    const context = await browser.context({ locale: 'en-US', permissions: ['clipboard-read', 'clipboard-write'] });
    const page = await openGame(context, { clock: CLOCK, paused: true });
    await advance(page, 1);
    await layPieces(page);
    // Played to its end: Game Over, the name, the table.
    await advance(page, 40000);
    for (const answer of ['OK', 'OK', 'OK']) {
        await openDialog(page);
        await press(page, answer);
    }
    await waitForRecord(page, (name) => !name.startsWith('in-play-'));
    await page.locator('#share-game').click();
    await page.waitForFunction(() => globalThis.quorvelPage.shared);
    const { text, url } = await page.evaluate(() => globalThis.quorvelPage.shared);
    assert.match(text, /^quorvel board 1000: \d+ points, Normal$/);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${text}\n${url}`);
    const score = Number(text.match(/: (\d+) points/)[1]);
    await context.close();

    // The replay in the link, as quorvel-sim checks it.
    const packed = Buffer.from(url.slice(url.indexOf('#replay=') + 8), 'base64url');
    const replay = inflateSync(packed).toString();
    const states = events(await runSim(replay.trim().split('\n')), 'state');
    const last = states[states.length - 1];
    assert.equal(last.score, score);

    const fresh = await browser.context({ locale: 'en-US' });
    const opened = await fresh.newPage();
    opened.errors = [];
    opened.on('pageerror', (error) => opened.errors.push(error.message));
    await opened.clock.install({ time: 0 });
    await opened.clock.pauseAt(1000);
    await opened.goto(url.replace(/^http:\/\/127\.0\.0\.1:\d+\//, fresh.server.url));
    await opened.waitForFunction(() => globalThis.quorvelPage?.presents >= 1);
    await idle(opened);
    await advance(opened, 1);
    await opened.waitForFunction(() => globalThis.quorvelPage.replaying === true);
    // The picture the replay shows last, once its game is over, is quorvel-sim's.
    let seen = null;
    for (let waited = 0; await opened.evaluate(() => globalThis.quorvelPage.replaying); waited += 1000) {
        assert.ok(waited < 120000, 'the replay did not end');
        seen = await screenHash(opened);
        await advance(opened, 1000);
    }
    assert.equal(seen, last.screen);
    const line = opened.locator('#journal-line');
    assert.equal(await line.locator('span').textContent(),
        `Checked: this replay is a game on board 1000 that scores ${score}.`);
    // Then the visitor's own game came back, and Play This Board starts the shared board.
    assert.equal(opened.url().includes('#'), false);
    await line.locator('button').click();
    await idle(opened);
    assert.equal(await opened.locator('#board-line').textContent(), 'Board 1000');
    assert.deepEqual(opened.errors, []);
    await fresh.close();
});

test('a tab closed mid-game offers its game again, and resumes it to the same screen', async () => {
    const context = await browser.context({ locale: 'en-US' });
    const page = await openGame(context, { clock: CLOCK, paused: true });
    await advance(page, 1);
    await layPieces(page);
    await advance(page, 1500);
    // Paused and going on at the same moment: the screen to come back to.
    await page.keyboard.press('p');
    await idle(page);
    await page.keyboard.press('p');
    await idle(page);
    const shown = await screenHash(page);
    await page.keyboard.press('p');
    await idle(page);
    await waitForRecord(page, (name, words) => name.startsWith('in-play-') &&
        words.split('\n').filter((line) => line === 'key P').length === 3);
    await page.close();

    const again = await openGame(context, { clock: CLOCK + 60, paused: true });
    await advance(again, 1);
    const line = again.locator('#journal-line');
    await line.waitFor();
    assert.match(await line.locator('span').textContent(), /^A game played on 1970-01-01 was left unfinished\.$/);
    await line.locator('button').click();
    await idle(again);
    assert.equal(await line.isVisible(), false);
    assert.equal(await again.locator('#paused').isVisible(), true);
    await again.keyboard.press('p');
    await idle(again);
    assert.equal(await screenHash(again), shown);

    // Statistics: the resumed game is the one in play, so none is kept yet; a damaged record
    // is named and left out, and spoils no other.
    await again.evaluate(() => new Promise((done) => {
        const { JOURNAL: { NAME, STORE } } = globalThis.quorvelConstants;
        const opening = indexedDB.open(NAME, 1);
        opening.onsuccess = () => {
            const tx = opening.result.transaction(STORE, 'readwrite');
            tx.objectStore(STORE).put('clock 5\nstart\n', '5-damaged.txt');
            tx.oncomplete = () => done(opening.result.close());
        };
    }));
    await again.locator('#statistics').click();
    const view = await openDialog(again);
    assert.equal(view.kind, 'statistics');
    assert.match(await view.dialog.locator('.stats-summary').textContent(), /^Games played: 0 \(0 to the end\)/);
    assert.match(await view.dialog.locator('.stats-damaged').textContent(), /5-damaged\.txt: line 1: not a kept game/);
    await press(again, 'Close');
    assert.deepEqual(again.errors, []);
    await context.close();
});
