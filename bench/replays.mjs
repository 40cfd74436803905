// Checking replays, beside reading them: two replays checked by quorvel-sim and by the page
// (in its worker, from the file chosen to the replay playing), each beside `wc -l` on the
// same file, and the longest main-thread task in the page from the file chosen until its
// playback has run for a second (run by bench/replays.sh):
//   - ten minutes of game time, a click each second (a game and its Game Over, as a player
//     who keeps clicking leaves it);
//   - 200,000 clicks with no wait between them (2.7 MB).
// Usage: node bench/replays.mjs WEB_BUILD_DIR QUORVEL_SIM [RUNS]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, openGame } from '../app/web/tests/support.mjs';

const [build, sim] = process.argv.slice(2, 4);
const runs = Number(process.argv[4] || 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const dir = mkdtempSync(join(tmpdir(), 'quorvel-replays-'));
const cell = (k) => `click ${110 + 20 * (k % 18) + 10} ${15 + 20 * ((k * 7) % 9) + 10}`;
const replays = [
    ['10 minutes, a click a second', ['clock 1000', 'start', ...Array.from({ length: 600 }, (_, k) => `${cell(k)}\nwait 1000`)]],
    ['200,000 clicks', ['clock 1000', 'start', 'wait 100', ...Array.from({ length: 200000 }, (_, k) => cell(k))]],
].map(([name, lines]) => {
    const path = join(dir, `${name.replace(/\W+/g, '-')}.quorvel-replay`);
    writeFileSync(path, `${['# quorvel replay 1', ...lines, 'dump'].join('\n')}\n`);
    return { name, path };
});

function timed(command, args) {
    const took = [];
    for (let k = 0; k < runs; ++k) {
        const began = process.hrtime.bigint();
        execFileSync(command, args, { stdio: ['ignore', 'ignore', 'inherit'], maxBuffer: 1 << 30 });
        took.push(Number(process.hrtime.bigint() - began) / 1e6);
    }
    return median(took);
}

const browser = await launch();
const server = await serve(join(build, 'app/web'));
async function inPage(path) {
    const checks = [];
    const longest = [];
    for (let k = 0; k < runs; ++k) {
        const context = await browser.newContext({ locale: 'en-US' });
        context.server = server;
        const page = await openGame(context);
        await page.evaluate(() => {
            globalThis.longest = 0;
            new PerformanceObserver((list) => {
                for (const task of list.getEntries()) globalThis.longest = Math.max(globalThis.longest, task.duration);
            }).observe({ type: 'longtask' });
        });
        const began = await page.evaluate(() => performance.now());
        await page.locator('#open-replay-file').setInputFiles(path);
        await page.waitForFunction(() => globalThis.quorvelPage.replays === 1, null, { polling: 5, timeout: 600000 });
        checks.push(await page.evaluate(() => performance.now()) - began);
        await page.waitForTimeout(1000);
        longest.push(await page.evaluate(() => globalThis.longest));
        await context.close();
    }
    return { check: median(checks), longest: median(longest) };
}

console.log('| replay | lines | `wc -l` | quorvel-sim | the page: checked and playing | longest main-thread task |');
console.log('|---|---|---|---|---|---|');
for (const { name, path } of replays) {
    const lines = execFileSync('wc', ['-l', path]).toString().trim().split(' ')[0];
    const wc = timed('wc', ['-l', path]);
    const simMs = timed(sim, [path]);
    const page = await inPage(path);
    const mb = (statSync(path).size / 2 ** 20).toFixed(1);
    console.log(`| ${name} (${mb} MB) | ${lines} | ${wc.toFixed(1)} ms | ${simMs.toFixed(0)} ms | ${page.check.toFixed(0)} ms | ${page.longest ? `${page.longest.toFixed(0)} ms` : 'none over 50 ms'} |`);
}
await browser.close();
await server.close();
