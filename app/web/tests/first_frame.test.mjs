// The first frame equals quorvel-sim's opening screen for the same calendar second, at two,
// three and five device pixels per game pixel; the new score file is made after it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { session, openGame, runSim, events, screenHash, stats, storedBytes } from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

// In the tests' 1280 x 720 viewport, the largest whole factor at which the game fits.
for (const [clock, scale, factor] of [[1000, 1, 2], [4294967295, 2, 5], [1767225600, 1.5, 3]]) {
    test(`first frame at second ${clock}, device pixel ratio ${scale}`, async () => {
        const expected = events(await runSim([`clock ${clock}`, 'start', 'dump']), 'state')[0].screen;
        const context = await browser.context({ deviceScaleFactor: scale });
        const page = await openGame(context, { clock, paused: true });
        const size = await page.evaluate(() => {
            const canvas = document.getElementById('screen');
            const rect = canvas.getBoundingClientRect();
            return [canvas.width, canvas.height, rect.width * devicePixelRatio, rect.height * devicePixelRatio];
        });
        // Each game pixel is factor x factor device pixels, exactly.
        assert.deepEqual(size.slice(0, 2), [484 * factor, 196 * factor]);
        assert.ok(Math.abs(size[2] - 484 * factor) < 0.01 && Math.abs(size[3] - 196 * factor) < 0.01);
        assert.equal(await screenHash(page), expected);
        assert.equal((await stats(page)).presents, 1);
        assert.equal(await page.title(), 'quorvel');
        // The defaults, stored once the frame was drawn.
        let stored = null;
        for (let tries = 0; tries < 100 && !stored; ++tries) {
            stored = await storedBytes(page);
            if (!stored) await page.waitForTimeout(20);
        }
        assert.equal(stored?.length, 52);
        assert.deepEqual(page.errors, []);
        await context.close();
    });
}
