// The menus by mouse and by access keys, their check marks across a reload, Quit with both
// answers, and damaged or foreign bytes in storage read as quorvel-sim reads such a file.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
    session, openGame, runSim, events, openDialog, press, checkMarks, storedBytes, storeValue, idle,
} from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

const EASY = '32774';
const NORMAL = '32775';
const HARD = '32776';
const SOUND_ON = '32777';
const SOUND_OFF = '32778';
const word = (bytes, at) => bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24);

// Fills storage from a page of the same address that is not the game.
async function seed(context, value, asBytes = true) {
    const page = await context.newPage();
    await page.goto(`${context.server.url}manifest.webmanifest`);
    await storeValue(page, value, asBytes);
    await page.close();
}

async function menuByMouse(page, title, item) {
    await page.locator('.menu-title', { hasText: title }).click();
    await page.locator('.menu-items:not([hidden]) .menu-item', { hasText: item }).click();
    await idle(page);
}

async function menuByKeys(page, menuLetter, itemLetter) {
    await page.keyboard.press(`Alt+${menuLetter}`);
    await page.keyboard.press(itemLetter);
    await idle(page);
}

test('options by access key and by mouse keep their check marks across a reload', async () => {
    const context = await browser.context();
    const page = await openGame(context);
    assert.deepEqual(await checkMarks(page),
        { [EASY]: false, [NORMAL]: true, [HARD]: false, [SOUND_ON]: true, [SOUND_OFF]: false });
    await menuByKeys(page, 'O', 'h');
    await menuByMouse(page, 'ｵﾌﾟｼｮﾝ', 'ｻｳﾝﾄﾞｵﾌ');
    const chosen = { [EASY]: false, [NORMAL]: false, [HARD]: true, [SOUND_ON]: false, [SOUND_OFF]: true };
    assert.deepEqual(await checkMarks(page), chosen);
    // Escape closes an open menu without a command.
    await page.keyboard.press('Alt+F');
    assert.equal(await page.locator('.menu-items:not([hidden])').count(), 1);
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('.menu-items:not([hidden])').count(), 0);

    await page.reload();
    await page.waitForFunction(() => globalThis.quorvelPage && globalThis.quorvelPage.presents >= 1);
    assert.deepEqual(await checkMarks(page), chosen);
    const bytes = await storedBytes(page);
    assert.deepEqual([bytes.length, word(bytes, 44), word(bytes, 48)], [52, Number(HARD), Number(SOUND_OFF)]);

    await menuByKeys(page, 'H', 'a');
    const about = await openDialog(page);
    assert.deepEqual([about.caption, about.text], ['Version', 'quorvel Version 1.0\n   A pipe-laying puzzle game.']);
    await page.keyboard.press('Escape');
    await about.dialog.waitFor({ state: 'detached' });
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('Quit answered No goes on; answered Yes ends the page and keeps the settings', async () => {
    const context = await browser.context();
    const page = await openGame(context);
    await menuByKeys(page, 'F', 'q');
    const question = await openDialog(page);
    assert.deepEqual([question.caption, question.text], ['[File]-[Quit]', 'Really Quit ?']);
    // The question offers no Escape: only its buttons answer it.
    await page.keyboard.press('Escape');
    assert.equal(await question.dialog.isVisible(), true);
    await press(page, 'いいえ');
    await menuByMouse(page, 'ｵﾌﾟｼｮﾝ', '簡単ﾓｰﾄﾞ');
    await menuByMouse(page, 'ﾌｧｲﾙ', '終了');
    await openDialog(page);
    await page.keyboard.press('y');
    await page.waitForSelector('body[data-exit-code="0"]');
    assert.equal(await page.locator('main.ended p').textContent(), 'quorvel は終了しました。');
    const bytes = await storedBytes(page);
    assert.equal(word(bytes, 44), Number(EASY));

    await page.locator('main.ended a').click();
    await page.waitForFunction(() => globalThis.quorvelPage && globalThis.quorvelPage.presents >= 1);
    assert.equal((await checkMarks(page))[EASY], true);
    assert.deepEqual(page.errors, []);
    await context.close();
});

// Each case: what storage holds, and the file quorvel-sim is given for it (null: none).
const damaged = [
    // A name without its terminator, one that is not UTF-8, a negative score, a short file.
    ['damaged bytes', [16, 0, 0x39, 0x30, 0, 0, ...Buffer.from('ABCDEFGHIJ'), 0xff, 0xff, 0xff, 0xff,
        0xe5, 0x90, 0x8d, 0xff, 0x80, 0x61, 0x62, 0x63, 0x00, 0x7a, 5, 0]],
    // Settings words that are no option.
    ['foreign settings', [...Array(44).fill(0x41), 1, 2, 3, 4, 5, 6, 7, 8]],
    ['a file too long', [...Array(60).fill(0x20)]],
];
for (const [name, bytes] of damaged) {
    test(`${name} in storage read as the simulator reads that file`, async () => {
        const dir = await mkdtemp(join(tmpdir(), 'quorvel-web-'));
        await writeFile(join(dir, 'Quorvel.hsc'), Buffer.from(bytes));
        const run = await runSim(['start', 'menu 32772', 'dump'], { scoreDir: dir });
        await rm(dir, { recursive: true });
        const expected = events(run, 'box')[0];
        const checks = Object.fromEntries(events(run, 'check').map((c) => [String(c.id), c.checked]));

        const context = await browser.context();
        await seed(context, bytes);
        const first = await openGame(context);
        assert.deepEqual(await checkMarks(first), checks);
        await menuByMouse(first, 'ﾌｧｲﾙ', 'ﾊｲｽｺｱ');
        const box = await openDialog(first);
        assert.equal(box.text, expected.text);
        await press(first, 'OK');
        // Reading changes nothing.
        assert.deepEqual(await storedBytes(first), bytes);
        assert.deepEqual(first.errors, []);
        await context.close();
    });
}

test('a stored value that is not bytes reads as an empty file', async () => {
    const dir = await mkdtemp(join(tmpdir(), 'quorvel-web-'));
    await writeFile(join(dir, 'Quorvel.hsc'), Buffer.alloc(0));
    const run = await runSim(['start', 'menu 32772'], { scoreDir: dir });
    await rm(dir, { recursive: true });
    const context = await browser.context();
    await seed(context, 'not a score file', false);
    const page = await openGame(context);
    await menuByMouse(page, 'ﾌｧｲﾙ', 'ﾊｲｽｺｱ');
    assert.equal((await openDialog(page)).text, events(run, 'box')[0].text);
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('export gives the stored bytes; import shows the file, asks, stores it byte for byte, and its options apply at once', async () => {
    const context = await browser.context({ acceptDownloads: true });
    const page = await openGame(context);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export-scores')]);
    assert.equal(download.suggestedFilename(), 'Quorvel.hsc');
    const { readFile } = await import('node:fs/promises');
    assert.deepEqual([...await readFile(await download.path())], await storedBytes(page));

    // A file from other copies of the game, Easy and sound off: rank 2's name as a Japanese
    // Windows stores it (CP932), rank 3's as the desktop does (UTF-8); both read as typed.
    const bytes = [16, 0, 200, 0, 0, 0, ...Buffer.from('desk'), 0, 0, 0, 0, 0, 0, 100, 0, 0, 0,
        0x82, 0xa9, 0x82, 0xc8, 0x82, 0xb1, 0, 0, 0, 0, 0, 0, 0, 0,
        0xe3, 0x81, 0x8b, 0xe3, 0x81, 0xaa, 0, 0, 0, 0, 0x06, 0x80, 0, 0, 0x0a, 0x80, 0, 0];
    const offer = () => page.setInputFiles('#import-scores', { name: 'Quorvel.hsc', mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
    await offer();
    const question = await openDialog(page);
    assert.equal(question.caption, 'スコアを読み込む');
    assert.equal(await question.dialog.locator('pre').textContent(),
        ' 1 :  200 : desk\n 2 :  100 : かなこ\n 3 :    0 : かな\nｵﾌﾟｼｮﾝ : 簡単ﾓｰﾄﾞ, ｻｳﾝﾄﾞｵﾌ');
    const before = await storedBytes(page);
    await press(page, 'ｷｬﾝｾﾙ');
    assert.deepEqual(await storedBytes(page), before);

    await offer();
    await openDialog(page);
    await press(page, '置き換える');
    await page.locator('#storage-status', { hasText: '読み込みました' }).waitFor();
    await page.waitForFunction(() => document.querySelector('[data-id="32774"]').getAttribute('aria-checked') === 'true');
    await idle(page);
    assert.deepEqual(await checkMarks(page),
        { [EASY]: true, [NORMAL]: false, [HARD]: false, [SOUND_ON]: false, [SOUND_OFF]: true });
    assert.deepEqual(await storedBytes(page), bytes);
    await menuByMouse(page, 'ﾌｧｲﾙ', 'ﾊｲｽｺｱ');
    assert.equal((await openDialog(page)).text, ' 1 :  200 : desk\n 2 :  100 : かなこ\n 3 :    0 : かな');
    await press(page, 'OK');
    assert.deepEqual(page.errors, []);
    await context.close();
});

// Each case: a file offered for import and why it is refused (in the English page).
const refused = [
    ['an empty file', [], 'a score file is 52 bytes, this one is 0.'],
    ['a larger file', [...Array(4096).fill(7)], 'a score file is 52 bytes, this one is 4096.'],
    ['another header', [17, 0, ...Array(50).fill(0)], 'its first two bytes are not a score file\'s.'],
    ['a name without its end', [16, 0, 1, 0, 0, 0, ...Array(10).fill(65), ...Array(28).fill(0), 6, 0x80, 0, 0, 9, 0x80, 0, 0],
        'the name of rank 1 has no end.'],
    ['a score beyond the cap', [16, 0, 0, 0x80, 0, 0, ...Array(38).fill(0), 6, 0x80, 0, 0, 9, 0x80, 0, 0],
        'the score of rank 1, 32768, is above 32767, the game\'s highest.'],
    ['scores out of order', [16, 0, 1, 0, 0, 0, ...Array(10).fill(0), 2, 0, 0, 0, ...Array(24).fill(0), 6, 0x80, 0, 0, 9, 0x80, 0, 0],
        'its scores are not in order, best first.'],
    ['an option the menu lacks', [16, 0, ...Array(42).fill(0), 0x76, 0x80, 0, 0, 9, 0x80, 0, 0],
        'its options are not ones the menu holds.'],
];
test('import refuses any file quorvel could not have written, says why and changes nothing', async () => {
    const context = await browser.context({ locale: 'en-GB' });
    const page = await openGame(context);
    const before = await storedBytes(page);
    for (const [, bytes, why] of refused) {
        await page.setInputFiles('#import-scores', { name: 'Quorvel.hsc', mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
        await page.locator('#storage-status', { hasText: why }).waitFor();
        assert.equal(await page.locator('#storage-status').textContent(), `This file cannot be imported: ${why} Nothing was changed.`);
        assert.equal(await page.locator('dialog[open]').count(), 0);
    }
    assert.deepEqual(await storedBytes(page), before);
    assert.deepEqual(page.errors, []);
    await context.close();
});
