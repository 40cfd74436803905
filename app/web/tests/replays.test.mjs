// Board numbers and replays in the page: ?board=N, Play Board and Today's Board with the line
// under the game; a game played by clicks and keys saved as a replay that quorvel-sim plays to
// the page's last screen; that replay played back in the canvas with the player's input held
// off and the stored scores untouched; damaged replays refused at their line.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
    session, openGame, runSim, events, screenHash, advance, click, openDialog, press, storedBytes, idle,
} from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

// Second 1000 puts the valve at column 4, row 3, its outlet up.
const CLOCK = 1000;

// The first screen of a game on `board`, as quorvel-sim draws it.
async function firstScreen(board) {
    return events(await runSim([`clock ${board}`, 'start', 'dump']), 'state')[0].screen;
}

const boardLine = (page) => page.locator('#board-line');
const status = (page) => page.locator('#storage-status');

async function fileMenu(page, item) {
    await page.locator('.menu-title').first().click();
    await page.locator('.menu-item', { hasText: item }).click();
    await idle(page);
}

test('a board from the address, Play Board and Today\'s Board, each named under the game', async () => {
    const context = await browser.context();
    const page = await openGame(context, { clock: 100000, paused: true, query: 'board=4294967295' });
    assert.equal(await screenHash(page), await firstScreen(4294967295));
    assert.equal(await boardLine(page).textContent(), 'ボード番号 4294967295');
    assert.equal(await status(page).textContent(), '');

    // Anything but a whole number from 0 to 4294967295 is refused, and asked for again.
    await fileMenu(page, 'ﾎﾞｰﾄﾞ番号で遊ぶ');
    for (const typed of ['4294967296', '12x', '-1', '']) {
        const dialog = await openDialog(page);
        assert.equal(dialog.caption, 'ボード番号');
        await dialog.dialog.locator('input').fill(typed);
        await dialog.dialog.locator('input').press('Enter');
        await idle(page);
        const again = await openDialog(page);
        assert.equal(await again.dialog.locator('.board-refused').textContent(),
            'ボード番号は 0 から 4294967295 までの整数です。', typed);
        assert.equal(await again.dialog.locator('input').inputValue(), typed);
    }
    await page.locator('dialog[open] input').fill(' 777 ');
    await press(page, 'OK');
    assert.equal(await screenHash(page), await firstScreen(777));
    assert.equal(await boardLine(page).textContent(), 'ボード番号 777');

    // Cancel leaves the game as it is.
    await fileMenu(page, 'ﾎﾞｰﾄﾞ番号で遊ぶ');
    await page.locator('dialog[open] input').fill('5');
    await press(page, 'ｷｬﾝｾﾙ');
    assert.equal(await boardLine(page).textContent(), 'ボード番号 777');

    await fileMenu(page, '今日のﾎﾞｰﾄﾞ');
    assert.equal(await boardLine(page).textContent(), 'ボード番号 86400');
    assert.equal(await screenHash(page), await firstScreen(86400));

    // A new game of its own has no line.
    await fileMenu(page, '新しいｹﾞｰﾑ');
    assert.equal(await boardLine(page).isVisible(), false);
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('a malformed board in the address is told, and the game starts as usual', async () => {
    const context = await browser.context({ locale: 'en-US' });
    for (const typed of ['4294967296', '%2B5', '1e3', '']) {
        const page = await openGame(context, { clock: CLOCK, paused: true, query: `board=${typed}` });
        assert.equal(await screenHash(page), await firstScreen(CLOCK), typed);
        assert.equal(await boardLine(page).isVisible(), false);
        assert.equal(await status(page).textContent(),
            `The address's board=${decodeURIComponent(typed)} is no board number: a board number is a whole number from 0 to 4294967295.`);
        assert.deepEqual(page.errors, []);
        await page.close();
    }
    // A long one is shortened, and the message stays within the game's width.
    const page = await openGame(context, { clock: CLOCK, paused: true, query: `board=${'9'.repeat(5000)}` });
    assert.equal(await status(page).textContent(),
        `The address's board=${'9'.repeat(20)}… is no board number: a board number is a whole number from 0 to 4294967295.`);
    const [line, block] = await page.evaluate(() => [document.getElementById('storage-status'), document.getElementById('game')]
        .map((element) => element.getBoundingClientRect().right));
    assert.ok(line <= block + 0.5, `${line} beyond ${block}`);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth), true);
    await context.close();
});

// A game by clicks and keys: pieces laid by click and from the cursor, one thrown away by
// key, the countdown, Finish by key, the game-over box, the name and the table.
async function playAGame(page) {
    await click(page, 110 + 20 * 4, 15 + 20 * 2);
    await page.keyboard.press('ArrowUp');
    for (let k = 0; k < 4; ++k) await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Space');
    await idle(page);
    await advance(page, 3300);
    await click(page, 110 + 20 * 4, 15 + 20 * 1);
    await advance(page, 8000);
    await page.keyboard.press('f');
    await idle(page);
    await advance(page, 1000);
    const over = await openDialog(page);
    assert.equal(over.caption, 'Game Over');
    await press(page, 'OK');
    const name = await openDialog(page);
    assert.equal(name.kind, 'name');
    await name.dialog.locator('input').fill('Replay');
    await name.dialog.locator('input').press('Enter');
    await idle(page);
    const table = await openDialog(page);
    assert.match(table.text, /: Replay\n/);
    await press(page, 'OK');
}

async function saveReplay(page) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#save-replay').click()]);
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    return { name: download.suggestedFilename(), text: Buffer.concat(chunks).toString() };
}

async function openReplay(page, text) {
    await page.locator('#open-replay-file').setInputFiles({ name: 'replay.txt', mimeType: 'text/plain', buffer: Buffer.from(text) });
    await idle(page);
}

const playing = async (page) => (await page.locator('#game').getAttribute('data-replay')) ?? '';

test('a game saved as a replay is the same game in quorvel-sim, and plays back in the page', async () => {
    const context = await browser.context();
    const page = await openGame(context, { clock: CLOCK, paused: true });
    // With nothing played yet, the game in play is saved.
    await playAGame(page);
    const replay = await saveReplay(page);
    assert.equal(replay.name, `quorvel-board-${CLOCK}.quorvel-replay`);
    assert.match(replay.text, new RegExp(`\nclock ${CLOCK}\n`));
    const states = events(await runSim(replay.text.trimEnd().split('\n')), 'state');
    const last = states[states.length - 1];
    assert.equal(last.screen, await screenHash(page), 'the last screen');
    const stored = await storedBytes(page);
    assert.deepEqual(stored, [...Buffer.from(last.scoreFile, 'hex')]);

    // A second game under way waits while the replay plays, whatever is pressed meanwhile.
    await fileMenu(page, '新しいｹﾞｰﾑ');
    await advance(page, 2000);
    const presents = (await page.evaluate(() => globalThis.quorvelPage.presents));
    await openReplay(page, replay.text);
    assert.equal(await playing(page), 'playing');
    assert.equal(await boardLine(page).textContent(), `リプレイ再生中：ボード番号 ${CLOCK}`);
    assert.equal(await page.locator('#save-replay').isDisabled(), true);
    await click(page, 110 + 20 * 8, 15 + 20 * 6);
    await page.keyboard.press('Space');
    // At the game's own speed: its waits add up to the game's time but for its boxes and
    // the game-over sound.
    const waits = replay.text.split('\n').filter((line) => line.startsWith('wait '))
        .reduce((sum, line) => sum + Number(line.split(' ')[1]), 0);
    await advance(page, waits - 500);
    assert.equal(await playing(page), 'playing');
    assert.ok((await page.evaluate(() => globalThis.quorvelPage.presents)) > presents + 10, 'the replay is drawn');
    assert.equal(await page.locator('dialog[open]:not([data-held])').count(), 0, 'its boxes are answered by the replay');
    await advance(page, 5000);
    assert.equal(await playing(page), '');
    assert.equal(await boardLine(page).isVisible(), false);
    assert.deepEqual(await storedBytes(page), stored, 'the stored scores untouched');

    // The second game went on after the replay as if it had been paused meanwhile, and
    // nothing pressed during the replay reached it.
    const second = await saveReplay(page);
    assert.doesNotMatch(second.text, /^(click|key Space|menu 32771)/m);
    const secondStates = events(await runSim(second.text.trimEnd().split('\n')), 'state');
    assert.equal(secondStates[secondStates.length - 1].screen, await screenHash(page));
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('a damaged replay is refused with its line, and nothing else happens', async () => {
    const context = await browser.context({ locale: 'en-US' });
    const page = await openGame(context, { clock: CLOCK, paused: true });
    const before = await screenHash(page);
    const stored = await storedBytes(page);
    const cases = [
        ['clock 1000\nstart\nwait 100\nclick 10\ndump\n', 4, 'click'],
        ['clock 1000\nstart\nanswer yes\nmenu 32772\ndump\n', 3, 'yes'],
        ['clock 1000\nstart\nstart\n', 3, 'start'],
    ];
    for (const [text, line, word] of cases) {
        await openReplay(page, text);
        assert.equal(await playing(page), '');
        const told = await status(page).textContent();
        assert.match(told, new RegExp(`^This replay cannot be played\\. Line ${line}: `), told);
        if (word) assert.match(told, new RegExp(word));
    }
    assert.equal(await screenHash(page), before);
    assert.deepEqual(await storedBytes(page), stored);
    assert.deepEqual(page.errors, []);
    await context.close();
});

const controls = (page) => page.locator('#replay-controls');
const control = (page, words) => controls(page).getByRole('button', { name: words, exact: true });
const stats = (page) => page.evaluate(() => globalThis.quorvelPage);

// A replay of board 1000 that pauses its game for a still half minute, then lets it flow.
const PAUSED_REPLAY = 'clock 1000\nstart\nwait 100\nkey P\nwait 30000\nkey P\nwait 60000\ndump\n';

test('a replay stops at Escape, its Stop and New Game, and the game under it comes back as it was', async () => {
    const context = await browser.context({ locale: 'en-US' });
    const page = await openGame(context, { clock: CLOCK, paused: true });
    await click(page, 110 + 20 * 4, 15 + 20 * 2);
    await advance(page, 1500);
    const mine = await screenHash(page);
    assert.equal(await controls(page).isVisible(), false);

    // Escape, then the Stop button, then File > New Game: each ends the replay at once.
    const stops = [
        async () => page.keyboard.press('Escape'),
        async () => control(page, 'Stop replay').click(),
    ];
    for (const stop of stops) {
        await openReplay(page, PAUSED_REPLAY);
        assert.equal(await playing(page), 'playing');
        assert.equal(await controls(page).isVisible(), true);
        await advance(page, 5000);
        assert.notEqual(await screenHash(page), mine, 'the replay is shown');
        await stop();
        await idle(page);
        assert.equal(await playing(page), '');
        assert.equal(await controls(page).isVisible(), false);
        // The player's game: the same screen, its countdown not moved on meanwhile.
        assert.equal(await screenHash(page), mine);
    }
    await openReplay(page, PAUSED_REPLAY);
    await fileMenu(page, 'New Game');
    assert.equal(await playing(page), '');
    assert.notEqual(await screenHash(page), mine, 'New Game is carried out for the player\'s game');

    // Another replay opened takes the place of the one playing.
    await openReplay(page, PAUSED_REPLAY);
    await openReplay(page, 'clock 77\nstart\nwait 1000\ndump\n');
    assert.equal(await boardLine(page).textContent(), 'Replay of board 77');
    await advance(page, 1500);
    assert.equal(await playing(page), '');
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('a replay plays faster, skips a still wait, plays to its end at once, and waits while hidden', async () => {
    const context = await browser.context({ locale: 'en-US' });
    const page = await openGame(context, { clock: CLOCK, paused: true });
    await openReplay(page, PAUSED_REPLAY);
    await advance(page, 1000);
    // The game is paused: nothing on the board moves until the wait's end, so it can be skipped.
    assert.equal((await stats(page)).replayCanSkip, true);
    assert.equal(await control(page, 'Skip the wait').isEnabled(), true);
    await control(page, 'Skip the wait').click();
    await idle(page);
    assert.equal((await stats(page)).replayCanSkip, false, 'the flowing wait cannot be skipped');
    assert.equal(await control(page, 'Skip the wait').isEnabled(), false);

    // While the page is hidden the replay's time stands still.
    const visibility = (hidden) => page.evaluate((value) => {
        Object.defineProperty(document, 'hidden', { value, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const shown = await screenHash(page);
    await visibility(true);
    await idle(page);
    await advance(page, 20000);
    assert.equal(await screenHash(page), shown);
    await visibility(false);
    await idle(page);

    // Four times as fast: the minute's flow is over in a quarter of it.
    await control(page, '4×').click();
    await idle(page);
    assert.equal(await control(page, '4×').getAttribute('aria-pressed'), 'true');
    assert.equal((await stats(page)).replaySpeed, 4);
    await advance(page, 16000);
    assert.equal(await playing(page), '');

    // The rest at once.
    await openReplay(page, PAUSED_REPLAY);
    await control(page, 'To the end').click();
    await advance(page, 100);
    assert.equal(await playing(page), '');
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('a replay\'s box is shown for as long as it was open, and a long replay is checked with its progress', async () => {
    const context = await browser.context({ locale: 'en-US' });
    const page = await openGame(context, { clock: CLOCK, paused: true });
    // High Scores held open for five seconds, answering nothing meanwhile.
    await openReplay(page, 'clock 1000\nstart\nwait 100\nanswer ok 5000\nmenu 32772\nwait 100\ndump\n');
    await advance(page, 2000);
    const held = page.locator('dialog[open][data-held]');
    // The box's look comes with the page's later scripts, which a busy machine may fetch late.
    await held.waitFor();
    assert.match(await held.locator('.caption').textContent(), /High Score/);
    assert.equal(await held.locator('button').first().isDisabled(), true);
    await advance(page, 4000);
    await held.waitFor({ state: 'detached' });
    await advance(page, 1000);
    assert.equal(await playing(page), '');

    // A file far larger than a replay is refused unread.
    await page.locator('#open-replay-file').setInputFiles({ name: 'big.txt', mimeType: 'text/plain',
        buffer: Buffer.alloc(33 * 2 ** 20, 0x20) });
    await idle(page);
    assert.match(await status(page).textContent(), /^This file is too large to be a replay \(33 MB; the limit is 32 MB\)\.$/);
    assert.equal(await playing(page), '');
    assert.deepEqual(page.errors, []);
    await context.close();

    // On the real clock a long check goes on in slices beside the page, which says how far it
    // has come once it takes a while.
    const live = await browser.context({ locale: 'en-US' });
    const second = await openGame(live, { clock: CLOCK });
    const clicks = Array.from({ length: 200000 }, (_, k) => `click ${(k * 37) % 484} ${20 + ((k * 11) % 176)}`);
    const path = join(await mkdtemp(join(tmpdir(), 'quorvel-replay-')), 'long.quorvel-replay');
    await writeFile(path, ['clock 1000', 'start', 'wait 100', ...clicks, 'dump', ''].join('\n'));
    await second.locator('#open-replay-file').setInputFiles(path);
    await second.waitForFunction(() => globalThis.quorvelPage.replays === 1, null, { polling: 20 });
    assert.ok((await stats(second)).checkSlices >= 10);
    assert.deepEqual(second.errors, []);
    await live.close();
});
