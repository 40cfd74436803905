// Whole-page measurements of the browser front end in headless Chromium (run by bench/web.sh):
//   - page load to first frame on the screen, beside a minimal Emscripten page drawing one
//     484 x 196 canvas, alternating in the same browser, on a first visit (the score file is
//     made) and on a return once the first has settled; goal at most 1.5x. The frame is on
//     the screen by the second frame callback after the canvas's first draw (a frame
//     callback runs only once the frame before it was shown); the draw itself is given too;
//   - a first visit under 40 ms of latency and 10 Mb/s each way, with the files the page had
//     fetched by its first frame: goal no more files, so no more round trips, than the
//     minimal page's;
//   - the return visit with a journal of 1,000 kept games beside one with none (the journal's
//     database is opened only after the first frame; goal: the same);
//   - the page's transferred size, gzip-compressed as a web server sends it; aim < 300 KB;
//   - CPU while the liquid flows at 20 ms: the page's main thread, from Chromium's own
//     metrics (TaskDuration), and the whole browser, every process of it, in a 1280 x 720
//     viewport (two device pixels per game pixel) and in a 700 x 400 one (one); goal < 3% of
//     a core;
//   - timer wake-ups while idle (countdown over, the Game Over box open): goal none;
//   - CPU of the whole browser while idle so, with and without a click on the page first
//     (the click wakes the audio): goal equal, at most 0.5 % of a core;
//   - flow steps counted in the page over 30 s at 100 ms; goal 300 +- 3.
// Usage: node bench/web.mjs BUILD_DIR [RUNS] [first-frame]   (first-frame: those figures only)
import { readdirSync, readFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve, launch, openGame } from '../app/web/tests/support.mjs';

const build = process.argv[2];
const runs = Number(process.argv[3] || 9);
const firstFrameOnly = process.argv[4] === 'first-frame';
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const pageDir = join(build, 'app/web');

// Every file of the page, as served.
let raw = 0;
let zipped = 0;
for (const name of readdirSync(pageDir)) {
    const bytes = readFileSync(join(pageDir, name));
    raw += bytes.length;
    zipped += name.endsWith('.png') ? bytes.length : gzipSync(bytes).length;
}

const browser = await launch();
// Compressed, as a web server sends them.
const game = await serve(pageDir, { compress: true });
const minimal = await serve(join(build, 'bench/minimal'), { compress: true });
const flow = await serve(join(build, 'bench/flow'));

// The first draw into the game's canvas, and when the frame holding it is on the screen: by
// the second frame callback after the draw. The same watch on both pages.
const watchFirstPicture = () => {
    globalThis.firstPicture = { drawn: null, shown: null };
    const prototype = CanvasRenderingContext2D.prototype;
    for (const name of ['putImageData', 'drawImage']) {
        const original = prototype[name];
        prototype[name] = function drawn(...args) {
            const first = globalThis.firstPicture;
            if (this.canvas.id === 'screen' && first.drawn === null) {
                first.drawn = performance.now();
                requestAnimationFrame(() => requestAnimationFrame((at) => { first.shown = at; }));
            }
            return original.apply(this, args);
        };
    }
};

// Milliseconds from the start of navigation to the first picture drawn and shown, in a fresh
// context: a first visit, with nothing in storage, then a return to the same address.
// With `games`, the journal holds that many kept games at the return.
async function firstFrames(url, { games = 0 } = {}) {
    const context = await browser.newContext();
    await context.addInitScript(watchFirstPicture);
    const page = await context.newPage();
    const times = [];
    for (let visit = 0; visit < 2; ++visit) {
        await page.goto(url);
        await page.waitForFunction(() => globalThis.firstPicture.shown !== null);
        times.push(await page.evaluate(() => ({ ...globalThis.firstPicture })));
        // A return comes once the first visit has settled: its offline copy made, if any.
        await page.evaluate(() => Promise.race([navigator.serviceWorker?.ready,
            new Promise((done) => setTimeout(done, 3000))]));
        await page.waitForTimeout(300);
        if (visit === 0 && games > 0) await page.evaluate(fillJournal, games);
    }
    await context.close();
    return times;
}

// `count` kept games in the page's journal, each a finished game's replay of a few
// kilobytes, as the page keeps them.
function fillJournal(count) {
    const { JOURNAL: { NAME, STORE } } = globalThis.quorvelConstants;
    const lines = ['clock 1000', 'start', 'menu 32775', 'menu 32777'];
    for (let k = 0; k < 120; ++k) lines.push(`wait ${100 + k}`, `click ${110 + (k % 18) * 20} ${15 + (k % 9) * 20}`);
    lines.push('answer ok 0', 'name Ann', 'answer ok 0', 'wait 500', 'dump');
    return new Promise((done, fail) => {
        const opening = indexedDB.open(NAME, 1);
        opening.onupgradeneeded = () => opening.result.createObjectStore(STORE);
        opening.onerror = () => fail(opening.error);
        opening.onsuccess = () => {
            const tx = opening.result.transaction(STORE, 'readwrite');
            for (let k = 0; k < count; ++k) {
                const played = 1767225600 + k * 3600;
                tx.objectStore(STORE).put(`# quorvel game played ${played} random\n${lines.join('\n')}\n`,
                    `${played}-${k.toString(16).padStart(16, '0')}.txt`);
            }
            tx.oncomplete = () => {
                opening.result.close();
                done();
            };
        };
    });
}
await firstFrames(game.url);
await firstFrames(`${minimal.url}minimal.html`);
const quorvelMs = [[], []];
const minimalMs = [[], []];
for (let k = 0; k < runs; ++k) {
    (await firstFrames(`${minimal.url}minimal.html`)).forEach((ms, visit) => minimalMs[visit].push(ms));
    (await firstFrames(game.url)).forEach((ms, visit) => quorvelMs[visit].push(ms));
}

// The return visit beside a journal of 1,000 games, alternating with an empty one.
const emptyJournal = [];
const fullJournal = [];
for (let k = 0; k < runs; ++k) {
    emptyJournal.push((await firstFrames(game.url))[1]);
    fullJournal.push((await firstFrames(game.url, { games: 1000 }))[1]);
}
function journalLine() {
    const full = median(fullJournal.map((t) => t.shown));
    const empty = median(emptyJournal.map((t) => t.shown));
    console.log(`first frame, return visit with 1,000 kept games: ${full.toFixed(1)} ms, with none ${empty.toFixed(1)} ms  ratio ${(full / empty).toFixed(2)}`);
}

// A first visit over a narrow link: the first picture drawn, and the files fetched by then.
const LINK = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
async function narrowFirstFrame(url) {
    const context = await browser.newContext();
    await context.addInitScript(watchFirstPicture);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', LINK);
    await page.goto(url);
    await page.waitForFunction(() => globalThis.firstPicture.shown !== null);
    const seen = await page.evaluate(() => {
        const at = globalThis.firstPicture.drawn;
        const files = performance.getEntriesByType('resource').filter((entry) => entry.responseEnd <= at);
        return { shown: globalThis.firstPicture.shown, names: ['the page', ...files.map((entry) => entry.name.replace(/.*\//, ''))] };
    });
    await context.close();
    return seen;
}
const narrow = { quorvel: [], minimal: [] };
for (let k = 0; k < Math.max(3, Math.ceil(runs / 3)); ++k) {
    narrow.minimal.push(await narrowFirstFrame(`${minimal.url}minimal.html`));
    narrow.quorvel.push(await narrowFirstFrame(game.url));
}
function narrowLine() {
    const q = median(narrow.quorvel.map((run) => run.shown));
    const m = median(narrow.minimal.map((run) => run.shown));
    const files = (runs) => runs.reduce((most, run) => (run.names.length > most.length ? run.names : most), []);
    const qf = files(narrow.quorvel);
    const mf = files(narrow.minimal);
    console.log(`first frame, 40 ms + 10 Mb/s on the screen: quorvel ${q.toFixed(1)} ms, ${qf.length} files (${qf.join(', ')}); minimal page ${m.toFixed(1)} ms, ${mf.length} files (goal no more files, ${qf.length <= mf.length ? 'met' : 'MISSED'})`);
}
const firstFrame = (name, quorvel, minimal) => {
    const q = median(quorvel.map((t) => t.shown));
    const m = median(minimal.map((t) => t.shown));
    const qd = median(quorvel.map((t) => t.drawn));
    const md = median(minimal.map((t) => t.drawn));
    console.log(`first frame, ${name.padEnd(19)} on the screen: quorvel ${q.toFixed(1)} ms  minimal page ${m.toFixed(1)} ms  ratio ${(q / m).toFixed(2)} (goal <= 1.50, ${q / m <= 1.5 ? 'met' : 'MISSED'}); drawn: ${qd.toFixed(1)} and ${md.toFixed(1)} ms`);
};
function firstFrameLines() {
    console.log(`median of ${runs} loads each, alternating, headless Chromium:`);
    firstFrame('first visit', quorvelMs[0], minimalMs[0]);
    firstFrame('return visit', quorvelMs[1], minimalMs[1]);
    journalLine();
    narrowLine();
}
if (firstFrameOnly) {
    firstFrameLines();
    await browser.close();
    await Promise.all([game.close(), minimal.close(), flow.close()]);
    process.exit(0);
}

// The page's main-thread task time over `seconds`, as a share of one core.
async function cpuShare(page, seconds) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const read = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
        .map((m) => [m.name, m.value]));
    const before = await read();
    await page.waitForTimeout(seconds * 1000);
    const after = await read();
    return (100 * (after.TaskDuration - before.TaskDuration)) / (after.Timestamp - before.Timestamp);
}

// Counts every timer and frame callback the page runs, from before its first script.
const countWakeUps = () => {
    globalThis.wakeUps = 0;
    const wrap = (name) => {
        const original = globalThis[name];
        globalThis[name] = (callback, ...rest) => original((...args) => {
            ++globalThis.wakeUps;
            return typeof callback === 'function' ? callback(...args) : undefined;
        }, ...rest);
    };
    for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) wrap(name);
};

async function flowPage(interval, viewport = { width: 1280, height: 720 }) {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await page.goto(`${flow.url}?interval=${interval}`);
    // The countdown was skipped: the flow starts at the first tick.
    await page.waitForFunction(() => globalThis.quorvelPage.timerSteps >= 3);
    return { context, page };
}

// The page's main thread and the whole browser, in % of one core, medians of 3 runs of 10 s.
async function flowCpu(viewport) {
    const mainThread = [];
    const whole = [];
    for (let k = 0; k < 3; ++k) {
        const flowing = await flowPage(20, viewport);
        const ticks = browserTicks();
        const began = performance.now();
        mainThread.push(await cpuShare(flowing.page, 10));
        whole.push((100 * (browserTicks() - ticks)) / HZ / ((performance.now() - began) / 1000));
        await flowing.context.close();
    }
    return { mainThread: median(mainThread), whole: median(whole) };
}

const steady = await flowPage(100);
const steps = await steady.page.evaluate(() => new Promise((done) => {
    const start = globalThis.quorvelPage.timerSteps;
    const began = performance.now();
    const check = () => {
        const elapsed = performance.now() - began;
        if (elapsed >= 30000) done({ steps: globalThis.quorvelPage.timerSteps - start, elapsed });
        else setTimeout(check, Math.min(500, 30000 - elapsed));
    };
    check();
}));
await steady.context.close();

// Clock ticks of CPU used by every process below this one (the browser and its helpers).
function browserTicks() {
    const parents = new Map();
    const ticks = new Map();
    for (const name of readdirSync('/proc')) {
        if (!/^\d+$/.test(name)) continue;
        try {
            const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            parents.set(name, fields[1]);
            ticks.set(name, Number(fields[11]) + Number(fields[12]));
        } catch {
            // Gone meanwhile.
        }
    }
    const below = (pid) => {
        for (let p = parents.get(pid); p; p = parents.get(p)) if (p === String(process.pid)) return true;
        return false;
    };
    let sum = 0;
    for (const [pid, t] of ticks) if (below(pid)) sum += t;
    return sum;
}
const HZ = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim()) || 100;
const cpu = await flowCpu({ width: 1280, height: 720 });
const cpuSmall = await flowCpu({ width: 700, height: 400 });

// The real page, left to run out: the liquid finds no pipe, and the Game Over box stays open.
// With `click`, a press on the page beside the game first, which starts the audio.
async function idleRun(click) {
    const context = await browser.newContext();
    await context.addInitScript(countWakeUps);
    const page = await context.newPage();
    await page.goto(game.url);
    await page.waitForFunction(() => globalThis.quorvelPage && globalThis.quorvelPage.presents >= 1);
    if (click) await page.mouse.click(2, 2);
    await page.locator('dialog[open]').waitFor({ timeout: 30000 });
    await page.waitForTimeout(1000);
    const wakeUpsBefore = await page.evaluate(() => globalThis.wakeUps);
    const ticksBefore = browserTicks();
    const began = performance.now();
    const mainThread = await cpuShare(page, 10);
    const whole = (100 * (browserTicks() - ticksBefore)) / HZ / ((performance.now() - began) / 1000);
    const wakeUps = (await page.evaluate(() => globalThis.wakeUps)) - wakeUpsBefore;
    await context.close();
    return { mainThread, whole, wakeUps };
}
const idle = await idleRun(false);
const idleClicked = await idleRun(true);

await browser.close();
await Promise.all([game.close(), minimal.close(), flow.close()]);

firstFrameLines();
console.log(`page size             ${(raw / 1024).toFixed(1)} KiB, ${(zipped / 1024).toFixed(1)} KiB gzip-compressed (aim < 300 KB)`);
for (const [name, share] of [['2 device pixels', cpu], ['1 device pixel ', cpuSmall]]) {
    console.log(`CPU flowing at 20 ms, ${name} per game pixel: page main thread ${share.mainThread.toFixed(2)} %, whole browser ${share.whole.toFixed(2)} % of one core, median of 3 runs of 10 s (goal < 3, ${share.whole < 3 ? 'met' : 'MISSED'})`);
}
for (const [name, run] of [['idle, Game Over box  ', idle], ['idle, after a click  ', idleClicked]]) {
    console.log(`${name} ${run.wakeUps} timer or frame wake-ups in 10 s (goal 0); CPU page main thread ${run.mainThread.toFixed(2)} %, whole browser ${run.whole.toFixed(2)} % (goal <= 0.5, equal)`);
}
console.log(`flow steps at 100 ms  ${steps.steps} in ${(steps.elapsed / 1000).toFixed(2)} s (goal 300 +- 3)`);
