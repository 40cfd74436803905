// A game played by clicks, step for step beside quorvel-sim on the same clock: pieces laid,
// a discard and a replacement with their costs, the countdown, the flow, Finish, the
// game-over box, the name dialog and the table; then the table again after a reload.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    session, openGame, runSim, events, screenHash, advance, click, openDialog, press, storedBytes, stats, idle,
} from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

// Second 1000 puts the valve at column 4, row 3, its outlet up.
const CLOCK = 1000;
const cell = (col, row) => ['click', 110 + 20 * col, 15 + 20 * row];
const DISCARD = ['click', 80, 90];
const FINISH = ['click', 50, 135];
// The table box, opened from the menu; a press on the board under it must do nothing.
const TABLE_WITH_PRESS = ['menu', 32772];
const STEPS = [
    cell(4, 2), cell(4, 1), cell(5, 2), ['wait', 1000], cell(3, 2), TABLE_WITH_PRESS, DISCARD, ['wait', 10000],
    ['wait', 600], DISCARD, cell(10, 6), cell(10, 6), ['wait', 400], FINISH, ['wait', 1000],
];
// Nine bytes at most, never half a character: "Tëster" and the first byte of 名 would be 9.
const NAME = 'Tëster名前';

test('a game played by clicks matches the simulator step for step', async () => {
    const script = [`clock ${CLOCK}`, 'start', 'dump', 'answer ok', 'answer ok', `name ${NAME}`, 'answer ok'];
    for (const step of STEPS) script.push(step.join(' '), 'dump');
    const run = await runSim(script);
    const states = events(run, 'state');
    const boxes = events(run, 'box');
    assert.deepEqual(boxes.map((box) => box.caption), ['High Score', 'Game Over', 'High Score']);

    const context = await browser.context();
    const page = await openGame(context, { clock: CLOCK, paused: true });
    assert.equal(await screenHash(page), states[0].screen, 'first frame');
    for (const [k, [kind, a, b]] of STEPS.entries()) {
        if (kind === 'click') {
            await click(page, a, b);
        } else if (kind === 'menu') {
            await page.locator('.menu-title').first().click();
            await page.locator('.menu-item', { hasText: 'ﾊｲｽｺｱ' }).click();
            const table = await openDialog(page);
            assert.equal(table.text, boxes[0].text);
            const area = await page.locator('#screen').boundingBox();
            await page.mouse.click(area.x + 310, area.y + 135);
            await press(page, 'OK');
        } else {
            await advance(page, a);
        }
        if (k < STEPS.length - 1) assert.equal(await screenHash(page), states[k + 1].screen, `after step ${k}: ${kind} ${a}`);
    }
    // The costs were taken from a running score, and Finish ended the game.
    const scores = states.map((state) => state.score);
    assert.ok(scores.some((score, k) => k > 0 && score < scores[k - 1]), 'a cost was taken');

    const over = await openDialog(page);
    assert.deepEqual([over.caption, over.text], [boxes[1].caption, boxes[1].text]);
    await press(page, 'OK');

    const name = await openDialog(page);
    assert.equal(name.kind, 'name');
    assert.equal(name.caption, 'ﾊｲｽｺｱ');
    const edit = name.dialog.locator('input');
    assert.equal(await edit.inputValue(), '');
    await edit.fill(NAME);
    await edit.press('Enter');
    const table = await openDialog(page);
    assert.deepEqual([table.caption, table.text], [boxes[2].caption, boxes[2].text]);
    assert.match(table.text, /^ 1 : +\d+ : Tëster\n/);
    await press(page, 'OK');
    const last = states[states.length - 1];
    assert.equal(await screenHash(page), last.screen, 'after the table');
    assert.deepEqual(await storedBytes(page), [...Buffer.from(last.scoreFile, 'hex')]);
    // Every play in its mode, and every stop, as the simulator traced them; the first press
    // started the page's audio, which sleeps again once nothing plays.
    const played = { once: 0, loop: 0, sync: 0, stop: events(run, 'stop-sound').length };
    for (const sound of events(run, 'sound')) ++played[sound.mode];
    assert.deepEqual((await stats(page)).sounds, played);
    // With nothing playing, the audio sleeps.
    await page.waitForFunction(() => Module.quorvel.sound.context?.state === 'suspended');

    // The next game of this run offers the name as stored, wholly selected; Escape cancels,
    // and the entry keeps that name.
    await page.keyboard.press('Alt+F');
    await page.keyboard.press('n');
    await idle(page);
    await advance(page, 14000);
    await openDialog(page);
    await press(page, 'OK');
    const second = await openDialog(page);
    const prefill = await second.dialog.locator('input').evaluate((input) =>
        [input.value, input.selectionStart, input.selectionEnd, document.activeElement === input]);
    assert.deepEqual(prefill, ['Tëster', 0, 'Tëster'.length, true]);
    await page.keyboard.press('Escape');
    await second.dialog.waitFor({ state: 'detached' });
    assert.match((await openDialog(page)).text, /: Tëster\n.*: Tëster\n/s);
    await press(page, 'OK');

    // A new page of the same browser finds the table.
    await page.reload();
    await page.waitForFunction(() => globalThis.quorvelPage.presents >= 1);
    await page.locator('.menu-title').first().click();
    await page.locator('.menu-item', { hasText: 'ﾊｲｽｺｱ' }).click();
    const again = await openDialog(page);
    assert.match(again.text, /^ 1 : +\d+ : Tëster\n 2 : +\d+ : Tëster\n/);
    await press(page, 'OK');
    assert.deepEqual(page.errors, []);
    await context.close();
});
