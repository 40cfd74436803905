// A game by keys beside quorvel-sim's: the cursor, laying, throwing away and the pause, with
// the panel's words over it; a hidden page pauses and a shown one goes on.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { session, openGame, runSim, events, screenHash, advance, idle } from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

// quorvel-sim's key names, as the page's keyboard names them.
const PAGE_KEYS = {
    Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Space: 'Space', Return: 'Enter',
    BackSpace: 'Backspace', Delete: 'Delete', F: 'f', P: 'p', Pause: 'Pause',
};
// The valve at (11,3) points up; both horizontal pieces are thrown away and the vertical
// one laid above the valve from the cursor, then the next one above that.
const STEPS = [
    'key Up', 'key Left', 'key BackSpace', 'key Delete', ...Array(11).fill('key Right'), 'key Down', 'key Down',
    'key Space', 'dump', 'key Up', 'key Return', 'wait 3300', 'key P', 'dump', 'wait 4000', 'dump', 'key P',
    'wait 1000', 'dump',
];
// The page ends the pause with the Pause key, which does as P does.
const PAUSE_STEP = STEPS.lastIndexOf('key P');

test('letters and the number pad are the arrows and Space', async () => {
    const steps = ['key Up', 'key Left', 'key Down', 'key Right', 'dump', 'key Space', 'dump'];
    const expected = events(await runSim(['clock 5', 'start', ...steps]), 'state').map((state) => state.screen);
    for (const keys of [['w', 'a', 's', 'd', 'Numpad5'], ['K', 'H', 'J', 'L', 'Numpad0'],
        ['Numpad8', 'Numpad4', 'Numpad2', 'Numpad6', 'Numpad5']]) {
        const context = await browser.context({ locale: 'en-US' });
        const page = await openGame(context, { clock: 5, paused: true });
        const seen = [];
        let next = 0;
        for (const step of steps) {
            if (step === 'dump') {
                seen.push(await screenHash(page));
                continue;
            }
            await page.keyboard.press(keys[next++]);
            await idle(page);
        }
        assert.deepEqual(seen, expected, keys.join(' '));
        assert.deepEqual(page.errors, []);
        await context.close();
    }
});

test('a game by keys matches the simulator, the pause too', async () => {
    const expected = events(await runSim(['clock 5', 'start', ...STEPS]), 'state').map((state) => state.screen);
    const context = await browser.context({ locale: 'en-US' });
    const page = await openGame(context, { clock: 5, paused: true });
    const seen = [];
    const panel = [];
    for (const [k, step] of STEPS.entries()) {
        const [op, arg] = step.split(' ');
        if (op === 'key') {
            await page.keyboard.press(k === PAUSE_STEP ? 'Pause' : PAGE_KEYS[arg]);
            await idle(page);
        } else if (op === 'wait') {
            await advance(page, Number(arg));
        } else {
            seen.push(await screenHash(page));
            panel.push(await page.locator('#paused').isVisible());
        }
    }
    assert.deepEqual(seen, expected);
    // Paused through the second and third dumps, with the words over the panel.
    assert.deepEqual(panel, [false, true, true, false]);
    await page.keyboard.press('p');
    await idle(page);
    assert.deepEqual(await page.locator('#paused p').allTextContents(), ['Paused', 'Press P or click to go on']);
    // With Shift or Caps Lock the browser names the key "P": it goes on and pauses as p does.
    for (const paused of [false, true]) {
        await page.keyboard.press('Shift+P');
        await idle(page);
        assert.equal(await page.locator('#paused').isVisible(), paused);
    }

    // A click on the panel goes on; then the page hidden pauses, shown goes on.
    await page.locator('#screen').click();
    await idle(page);
    const running = await screenHash(page);
    const visibility = (hidden) => page.evaluate((value) => {
        Object.defineProperty(document, 'hidden', { value, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await visibility(true);
    await idle(page);
    assert.equal(await screenHash(page), expected[1]);
    await visibility(false);
    await idle(page);
    assert.equal(await screenHash(page), running);
    assert.deepEqual(page.errors, []);
    await context.close();
});
