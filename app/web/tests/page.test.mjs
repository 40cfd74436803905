// The page around the game: fitted whole to phones, laptops and 4K screens; in the reader's
// language; How to Play; a press that closes a menu does nothing else; the menus, dialogs and
// game area by keyboard and for assistive technology; the page opened as a file; and a box's
// script that cannot be fetched.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
    session, openGame, runSim, events, screenHash, click, openDialog, idle, advance, press, PAGE_DIR,
} from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

// Where the screenshots go to be looked at, when asked for.
const SHOTS = process.env.QUORVEL_SCREENSHOTS;

// The page's placing of the game, read back.
function layout(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const area = canvas.getBoundingClientRect();
        const block = document.getElementById('game').getBoundingClientRect();
        const root = document.documentElement;
        return {
            factor: canvas.width / 484,
            device: [area.width * devicePixelRatio, area.height * devicePixelRatio],
            corner: [area.left * devicePixelRatio, area.top * devicePixelRatio],
            block: [block.left, block.top, block.right, block.bottom],
            viewport: [root.clientWidth, root.clientHeight],
            scrolls: root.scrollWidth > root.clientWidth,
            hint: getComputedStyle(document.getElementById('landscape-hint')).display !== 'none',
        };
    });
}

// Layout rounds to 1/64 of a CSS pixel: at a ratio of 3 that is up to 0.05 device pixels.
const whole = (value) => Math.abs(value - Math.round(value)) < 0.05;

const SCREENS = [
    ['phone', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, 2],
    ['laptop', { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1.5 }, 4],
    ['full-hd', { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1 }, 3],
    ['4k', { viewport: { width: 3840, height: 2160 }, deviceScaleFactor: 1 }, 7],
];
for (const [name, options, factor] of SCREENS) {
    test(`${name}: the game centred at ${factor} device pixels per game pixel, whole in the viewport`, async () => {
        const expected = events(await runSim(['clock 1000', 'start', 'dump']), 'state')[0].screen;
        const context = await browser.context(options);
        const page = await openGame(context, { clock: 1000, paused: true });
        const seen = await layout(page);
        assert.equal(seen.factor, factor);
        assert.ok(seen.device.every(whole) && Math.round(seen.device[0]) === 484 * factor, `${seen.device}`);
        assert.ok(seen.corner.every(whole), `the game area's corner on a device pixel: ${seen.corner}`);
        const [left, top, right, bottom] = seen.block;
        const [width, height] = seen.viewport;
        assert.ok(left >= 0 && top >= 0 && right <= width && bottom <= height, `${seen.block} in ${seen.viewport}`);
        // Centred across, to within a pixel.
        assert.ok(Math.abs(left - (width - right)) <= 1.5, `${seen.block}`);
        assert.equal(seen.scrolls, false);
        assert.equal(seen.hint, name === 'phone');
        assert.equal(await screenHash(page), expected);
        if (name === 'phone') {
            // Every menu title and item a finger can hit.
            await page.locator('.menu-title').first().tap();
            const heights = await page.evaluate(() => [...document.querySelectorAll('.menu-title, .menu-items:not([hidden]) .menu-item, #storage button')]
                .map((made) => made.getBoundingClientRect().height));
            assert.ok(heights.every((h) => h >= 44), `${heights}`);
            assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).touchAction), 'manipulation');
            await page.locator('.menu-title').first().tap();
        }
        if (SHOTS) {
            await mkdir(SHOTS, { recursive: true });
            await page.screenshot({ path: join(SHOTS, `${name}.png`) });
        }
        assert.deepEqual(page.errors, []);
        await context.close();
    });
}

// How to Play on each screen: whole in the viewport, opened at its top, Close in view, and on
// a touch screen telling how to play by touch.
const HELP_SCREENS = [
    ['phone', 'en-US', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
    ['phone-sideways', 'ja-JP', { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
    ['laptop', 'en-US', { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1.5 }],
    ['laptop', 'ja-JP', { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1.5 }],
    ['4k', 'en-US', { viewport: { width: 3840, height: 2160 }, deviceScaleFactor: 1 }],
];
for (const [name, locale, options] of HELP_SCREENS) {
    test(`How to Play on the ${name} screen (${locale}) fits it and opens at its top`, async () => {
        const context = await browser.context({ locale, ...options });
        const page = await openGame(context, { clock: 1000, paused: true });
        await page.locator('.menu-title').last().click();
        await page.locator('.menu-items:not([hidden]) .menu-item').first().click();
        const help = await openDialog(page);
        const seen = await help.dialog.evaluate((dialog) => {
            const root = document.documentElement;
            const rect = (element) => element.getBoundingClientRect();
            const inside = (r) => r.left >= -0.5 && r.top >= -0.5 && r.right <= root.clientWidth + 0.5
                && r.bottom <= root.clientHeight + 0.5;
            const body = dialog.querySelector('.how-to-play');
            return {
                whole: inside(rect(dialog)),
                close: inside(rect(dialog.querySelector('.buttons button'))),
                caption: inside(rect(dialog.querySelector('.caption'))),
                top: body.scrollTop,
                text: body.textContent,
                box: [rect(dialog).top, rect(dialog).bottom, root.clientHeight],
            };
        });
        assert.ok(seen.whole, `the dialog ${seen.box} within the viewport`);
        assert.ok(seen.close && seen.caption, 'caption and Close in view');
        assert.equal(seen.top, 0);
        const touch = locale === 'ja-JP' ? 'タッチ操作' : 'By touch';
        assert.equal(seen.text.includes(touch), Boolean(options.hasTouch));
        if (SHOTS) {
            await mkdir(SHOTS, { recursive: true });
            await page.screenshot({ path: join(SHOTS, `how-to-play-${name}-${locale}.png`) });
        }
        await page.keyboard.press('Escape');
        await help.dialog.waitFor({ state: 'detached' });
        assert.deepEqual(page.errors, []);
        await context.close();
    });
}

test('a resize or zoom fits the game again, its picture redrawn', async () => {
    const context = await browser.context({ viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1.5 });
    const page = await openGame(context, { clock: 1000, paused: true });
    const before = await screenHash(page);
    for (const [width, height, factor] of [[800, 600, 2], [300, 500, 1], [1366, 768, 4]]) {
        await page.setViewportSize({ width, height });
        await page.waitForFunction((f) => document.getElementById('screen').width === 484 * f, factor);
        const seen = await layout(page);
        assert.equal(seen.scrolls, false, `${width} x ${height}`);
        assert.ok(seen.block[2] <= width + 0.05, `${width} x ${height}: ${seen.block}`);
        assert.equal(await screenHash(page), before);
    }
    await context.close();
});

test('English for a reader who prefers it, Japanese for ?lang=ja; How to Play with its pictures, closed by Escape', async () => {
    const context = await browser.context({ locale: 'en-US' });
    const page = await openGame(context);
    assert.deepEqual(await page.locator('.menu-title').allTextContents(), ['File', 'Options', 'Help']);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await page.locator('#export-scores').textContent(), 'Export scores');
    await page.keyboard.press('Alt+H');
    assert.deepEqual(await page.locator('.menu-items:not([hidden]) .menu-item').allTextContents(), ['How to Play', 'About']);
    await page.keyboard.press('h');
    const help = await openDialog(page);
    assert.equal(help.caption, 'How to Play');
    assert.match(await help.dialog.textContent(), /Stopwatch: the flow stops.*STOP: an obstacle/s);
    // Each picture is the sheet's: none is blank.
    const colours = await help.dialog.locator('canvas.item').evaluateAll((pictures) => pictures.map((picture) => {
        const data = picture.getContext('2d').getImageData(0, 0, 20, 20).data;
        return new Set(Array.from({ length: 400 }, (_, i) => data[4 * i] << 16 | data[4 * i + 1] << 8 | data[4 * i + 2])).size;
    }));
    assert.equal(colours.length, 6);
    assert.ok(colours.every((count) => count > 1), `${colours}`);
    if (SHOTS) await page.screenshot({ path: join(SHOTS, 'how-to-play.png') });
    await page.keyboard.press('Escape');
    await help.dialog.waitFor({ state: 'detached' });

    await page.goto(`${context.server.url}?lang=ja`);
    await page.waitForFunction(() => globalThis.quorvelPage?.presents >= 1);
    assert.deepEqual(await page.locator('.menu-title').allTextContents(), ['ﾌｧｲﾙ(F)', 'ｵﾌﾟｼｮﾝ(O)', 'ﾍﾙﾌﾟ(H)']);
    await context.close();

    const japanese = await browser.context({ locale: 'ja-JP' });
    const forced = await japanese.newPage();
    await forced.goto(`${japanese.server.url}?lang=en`);
    await forced.waitForFunction(() => globalThis.quorvelPage?.presents >= 1);
    assert.equal(await forced.locator('.menu-title').first().textContent(), 'File');
    await japanese.close();
});

test('the page\'s own dialogs and file choosers pause the game, which goes on after them; the game\'s boxes do not', async () => {
    const context = await browser.context({ locale: 'en-US' });
    const page = await openGame(context, { clock: 1000, paused: true });
    const paused = () => page.evaluate(() => !document.getElementById('paused').hidden);
    const steps = () => page.evaluate(() => globalThis.quorvelPage.timerSteps);
    const byMenu = async (menu, item) => {
        await page.locator('.menu-title', { hasText: menu }).click();
        await page.locator('.menu-item', { hasText: item }).click();
    };
    // Each dialog: how it opens, and how it is closed.
    const dialogs = [
        ['How to Play', () => byMenu('Help', 'How to Play'), () => page.keyboard.press('Escape')],
        ['Play Board', () => byMenu('File', 'Play Board'), () => press(page, 'Cancel')],
    ];
    await advance(page, 1500);
    for (const [name, open, close] of dialogs) {
        assert.equal(await paused(), false, name);
        await open();
        await openDialog(page);
        await page.waitForFunction(() => !document.getElementById('paused').hidden);
        const before = await steps();
        await advance(page, 3000);
        assert.equal(await steps(), before, `${name}: no tick while it is open`);
        await close();
        await page.waitForFunction(() => document.getElementById('paused').hidden);
        await advance(page, 1000);
        assert.ok(await steps() > before, `${name}: the game goes on`);
    }
    // The file chooser of Import scores, and the refusal of the file chosen.
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#import-button')]);
    await page.waitForFunction(() => !document.getElementById('paused').hidden);
    await chooser.setFiles({ name: 'Quorvel.hsc', mimeType: 'application/octet-stream', buffer: Buffer.alloc(0) });
    await page.waitForFunction(() => document.getElementById('paused').hidden);
    await page.locator('#storage-status', { hasText: 'cannot be imported' }).waitFor();
    // A pause by P outlasts a dialog.
    await page.locator('#screen').focus();
    await page.keyboard.press('p');
    await idle(page);
    await byMenu('Help', 'How to Play');
    await openDialog(page);
    await page.keyboard.press('Escape');
    await idle(page);
    assert.equal(await paused(), true);
    await page.keyboard.press('p');
    await idle(page);
    // The quit question keeps the game going, its buttons in the reader's language.
    await byMenu('File', 'Quit');
    const question = await openDialog(page);
    assert.deepEqual(await question.dialog.locator('button').allTextContents(), ['Yes', 'No']);
    const before = await steps();
    await advance(page, 2000);
    assert.ok(await steps() > before);
    assert.equal(await paused(), false);
    await press(page, 'No');
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('a press that closes a menu does nothing else', async () => {
    const run = await runSim(['clock 1000', 'start', 'dump', 'click 190 55', 'dump']);
    const [start, laid] = events(run, 'state').map((state) => state.screen);
    const context = await browser.context();
    const page = await openGame(context, { clock: 1000, paused: true });
    await page.locator('.menu-title').first().click();
    await click(page, 190, 55);
    assert.equal(await page.locator('.menu-items:not([hidden])').count(), 0);
    assert.equal(await screenHash(page), start);
    // The next press is the game's.
    await click(page, 190, 55);
    assert.equal(await screenHash(page), laid);
    await context.close();
});

test('menus, dialogs and the game area by keyboard, each named for assistive technology', async () => {
    const context = await browser.context();
    const page = await openGame(context);
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
    // Tab reaches the first title; Enter opens it on its first item.
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'ﾌｧｲﾙ(F)');
    const title = page.locator('.menu-title').first();
    assert.equal(await title.getAttribute('aria-expanded'), 'false');
    await page.keyboard.press('Enter');
    assert.equal(await title.getAttribute('aria-expanded'), 'true');
    assert.equal(await focused(), '新しいｹﾞｰﾑ(N)');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(), 'ﾊｲｽｺｱ(S)');
    await page.keyboard.press('ArrowRight');
    assert.equal(await focused(), '簡単ﾓｰﾄﾞ(E)');
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('.menu-items:not([hidden])').count(), 0);
    assert.equal(await focused(), 'ｵﾌﾟｼｮﾝ(O)');
    // Space and the down arrow open a title too.
    for (const key of [' ', 'ArrowDown']) {
        await page.keyboard.press(key);
        assert.equal(await page.locator('.menu-items:not([hidden])').count(), 1, key);
        await page.keyboard.press('Escape');
    }
    // On through the other titles to the game area and the buttons under it.
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'screen');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'export-scores');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'import-button');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'save-replay');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'open-replay');
    const names = await page.evaluate(() => ({
        bar: document.getElementById('menubar').getAttribute('role'),
        titles: [...document.querySelectorAll('.menu-title')].map((made) => made.getAttribute('role')),
        canvas: [document.getElementById('screen').getAttribute('aria-label'), document.getElementById('screen').tabIndex],
    }));
    assert.deepEqual(names, { bar: 'menubar', titles: ['menuitem', 'menuitem', 'menuitem'], canvas: ['quorvel のゲーム画面', 0] });
    // A box is named by its caption; Escape from a menu opened by Alt gives the focus back.
    await page.locator('#screen').focus();
    await page.keyboard.press('Alt+H');
    await page.keyboard.press('Escape');
    assert.equal(await focused(), 'screen');
    await page.keyboard.press('Alt+H');
    await page.keyboard.press('a');
    const about = await openDialog(page);
    const label = await about.dialog.evaluate((dialog) => document.getElementById(dialog.getAttribute('aria-labelledby')).textContent);
    assert.equal(label, about.caption);
    await context.close();
});

test('opened as a file, the page says it must be served and how', async () => {
    const context = await browser.context({ locale: 'en-US' });
    const page = await context.newPage();
    await page.goto(pathToFileURL(join(PAGE_DIR, 'index.html')).href);
    const note = page.locator('#must-be-served');
    await note.waitFor();
    const words = await note.textContent();
    assert.match(words, /must be served.*any web server.*python3 -m http\.server/);
    // Nothing of a source tree, which someone holding only the built page does not have.
    assert.doesNotMatch(words, /scripts\/|checkout/);
    await context.close();
});

test('a box whose script cannot be fetched is told in the page, and fetched again at its next use', async () => {
    const context = await browser.context({ locale: 'en-US' });
    const asked = [];
    await context.route((url) => url.pathname.endsWith('/dialogs.js'),
        (route) => (asked.push(route.request().url()) === 1 ? route.abort() : route.continue()));
    // The clock stands still, so the fetch after the first frame waits: Play Board asks first.
    const page = await openGame(context, { clock: 1000, paused: true });
    const playBoard = async () => {
        await page.locator('.menu-title').first().click();
        await page.locator('.menu-item', { hasText: 'Play Board' }).click();
    };
    await playBoard();
    await page.waitForFunction(() => document.getElementById('storage-status').textContent !== '');
    assert.match(await page.locator('#storage-status').textContent(), /^quorvel stopped: /);
    assert.equal(await page.locator('dialog[open]').count(), 0);
    await playBoard();
    assert.equal((await openDialog(page)).caption, 'Play Board');
    assert.equal(asked.length, 2);
    assert.match(asked[1], /dialogs\.js\?again=1$/);
    await context.close();
});
