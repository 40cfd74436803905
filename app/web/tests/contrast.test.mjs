// High Contrast in the page: off as specified, on where the system asks for more contrast,
// chosen from the Options menu and kept by the browser, never in the score file.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { session, openGame, idle, storedBytes } from './support.mjs';

const SHOTS = process.env.QUORVEL_SCREENSHOTS;

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

// The canvas's pixel at a game pixel, as [r, g, b].
function pixel(page, x, y) {
    return page.evaluate(([gx, gy]) => {
        const canvas = document.getElementById('screen');
        const f = canvas.width / globalThis.quorvelConstants.GAME_WIDTH;
        const data = canvas.getContext('2d').getImageData(gx * f, gy * f, 1, 1).data;
        return [data[0], data[1], data[2]];
    }, [x, y]);
}

const marked = (page) => page.evaluate(() => document
    .querySelector(`[data-id="${globalThis.quorvelConstants.IDM_HIGH_CONTRAST}"]`)
    .getAttribute('aria-checked') === 'true');

async function choose(page) {
    await page.locator('.menu-title', { hasText: 'Options' }).click();
    await page.locator('.menu-items:not([hidden]) .menu-item', { hasText: 'High Contrast' }).click();
    await idle(page);
}

const GREEN = [0, 128, 0];
const HIGH_CONTRAST_GREEN = [208, 248, 208];

test('off as specified; chosen from the menu, recoloured at once and kept', async () => {
    const context = await browser.context({ locale: 'en-US' });
    const page = await openGame(context);
    assert.equal(await marked(page), false);
    assert.deepEqual(await pixel(page, 0, 0), GREEN);
    const scores = await storedBytes(page);

    await choose(page);
    assert.equal(await marked(page), true);
    assert.deepEqual(await pixel(page, 0, 0), HIGH_CONTRAST_GREEN);
    if (SHOTS) await page.screenshot({ path: join(SHOTS, 'high-contrast.png') });
    assert.deepEqual(await storedBytes(page), scores);

    // Kept for the next visit, over whatever the system asks.
    await page.reload();
    await idle(page);
    assert.equal(await marked(page), true);
    assert.deepEqual(await pixel(page, 0, 0), HIGH_CONTRAST_GREEN);
    await choose(page);
    assert.deepEqual(await pixel(page, 0, 0), GREEN);
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('on by default where the system asks for more contrast, until the player chooses', async () => {
    for (const asks of [{ contrast: 'more' }, { forcedColors: 'active' }]) {
        const context = await browser.context({ locale: 'en-US', ...asks });
        const page = await openGame(context);
        assert.equal(await marked(page), true, JSON.stringify(asks));
        assert.deepEqual(await pixel(page, 0, 0), HIGH_CONTRAST_GREEN);
        await choose(page);
        await page.reload();
        await idle(page);
        assert.equal(await marked(page), false, JSON.stringify(asks));
        assert.deepEqual(await pixel(page, 0, 0), GREEN);
        await context.close();
    }
});
