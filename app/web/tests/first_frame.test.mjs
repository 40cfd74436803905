// The first frame equals quorvel-sim's opening screen for the same calendar second, at one
// and at two device pixels per game pixel.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { session, openGame, runSim, events, screenHash, stats } from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

for (const [clock, scale] of [[1000, 1], [4294967295, 2], [1767225600, 1.5]]) {
    test(`first frame at second ${clock}, device pixel ratio ${scale}`, async () => {
        const expected = events(await runSim([`clock ${clock}`, 'start', 'dump']), 'state')[0].screen;
        const context = await browser.context({ deviceScaleFactor: scale });
        const page = await openGame(context, { clock, paused: true });
        const factor = Math.round(scale);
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
        assert.deepEqual(page.errors, []);
        await context.close();
    });
}
