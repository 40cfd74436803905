// A gamepad in the page, through a stubbed navigator.getGamepads: it moves the cursor (held,
// it goes on), lays, throws away, presses Finish and pauses, and the page reads no pad at all
// while none is connected.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { session, openGame, advance } from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

// The standard mapping's buttons.
const BUTTON = { south: 0, east: 1, north: 3, start: 9, up: 12, down: 13, left: 14, right: 15 };

function stubPad() {
    const pad = {
        id: 'stub', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })),
    };
    globalThis.stubPad = pad;
    globalThis.padReads = 0;
    Object.defineProperty(Navigator.prototype, 'getGamepads', {
        value: () => {
            ++globalThis.padReads;
            return [pad];
        },
    });
}

const set = (page, button, pressed) => page.evaluate(([index, down]) => {
    globalThis.stubPad.buttons[index] = { pressed: down, value: down ? 1 : 0 };
}, [BUTTON[button], pressed]);

async function tap(page, button) {
    await set(page, button, true);
    await advance(page, 50);
    await set(page, button, false);
    await advance(page, 50);
}

const heard = (page) => page.locator('#speech').textContent();
const reads = (page) => page.evaluate(() => globalThis.padReads);

test('the pad plays as the keys do, and is read only while connected', async () => {
    const context = await browser.context({ locale: 'en-US' });
    await context.addInitScript(stubPad);
    const page = await openGame(context, { clock: 5, paused: true });
    await advance(page, 1000);
    assert.equal(await reads(page), 0);

    await page.evaluate(() => dispatchEvent(new Event('gamepadconnected')));
    await tap(page, 'right');
    assert.match(await heard(page), /^Column 2, row 1: empty/);
    // Held, the direction goes on: once at once, then after 400 ms every 150 ms.
    await set(page, 'right', true);
    await advance(page, 1000);
    await set(page, 'right', false);
    await advance(page, 50);
    assert.match(await heard(page), /^Column 7, row 1/);
    // The stick moves it too.
    await page.evaluate(() => { globalThis.stubPad.axes[1] = 0.9; });
    await advance(page, 50);
    await page.evaluate(() => { globalThis.stubPad.axes[1] = 0; });
    await advance(page, 50);
    assert.match(await heard(page), /^Column 7, row 2/);

    await tap(page, 'south');
    assert.match(await heard(page), /^Column 7, row 2: (?!empty)/);
    // Thrown away, the next piece makes room for the one after it.
    await page.keyboard.press('q');
    await advance(page, 50);
    const queue = (await heard(page)).split(', then ');
    await tap(page, 'east');
    await page.keyboard.press('q');
    await advance(page, 50);
    assert.deepEqual((await heard(page)).split(', then ').slice(0, 2), [`Next piece: ${queue[1]}`, queue[2]]);
    await tap(page, 'start');
    assert.equal(await heard(page), 'Paused');
    await tap(page, 'start');
    assert.equal(await heard(page), 'Going on');
    // Once the countdown is over, Finish runs the flow to its end.
    await advance(page, 11000);
    await tap(page, 'north');
    assert.match(await heard(page), /Game over\. Score \d+/);

    await page.evaluate(() => dispatchEvent(new Event('gamepaddisconnected')));
    await advance(page, 100);
    const last = await reads(page);
    await advance(page, 1000);
    assert.equal(await reads(page), last);
    assert.deepEqual(page.errors, []);
    await context.close();
});
