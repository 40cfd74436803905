// The page as a screen reader meets it, read from Chromium's accessibility tree: the game's
// news in a polite live region, the keys that ask, a box's text as its description, and the
// menus' check marks as states.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { session, openGame, idle, openDialog, press } from './support.mjs';

let browser;
before(async () => { browser = await session(); });
after(() => browser.close());

// The accessibility tree's node for the element `selector` finds.
async function axNode(page, selector) {
    const cdp = await page.context().newCDPSession(page);
    const { root } = await cdp.send('DOM.getDocument');
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    await cdp.detach();
    const node = nodes[0];
    const property = (name) => node.properties?.find((p) => p.name === name)?.value.value;
    return {
        role: node.role?.value, name: node.name?.value, description: node.description?.value, property,
    };
}

const heard = (page) => page.locator('#speech').textContent();

async function key(page, name) {
    await page.keyboard.press(name);
    await idle(page);
}

test('the game speaks in a polite live region, and its keys ask', async () => {
    const context = await browser.context({ locale: 'en-US' });
    const page = await openGame(context, { clock: 5, paused: true });
    const region = await axNode(page, '#speech');
    assert.equal(region.role, 'status');
    assert.equal(region.property('live'), 'polite');
    // The top row never holds the valve: its second cell is empty at the start.
    await key(page, 'ArrowRight');
    assert.match(await heard(page), /^Column 2, row 1: empty/);
    await key(page, 't');
    assert.equal(await heard(page), 'Score 0');
    await key(page, 'q');
    assert.match(await heard(page), /^Next piece: .+, then .+, then .+$/);
    await key(page, 'c');
    assert.equal(await heard(page), 'Column 2, row 1: empty');
    // Said again, the same words reach the reader again.
    await key(page, 'c');
    assert.equal(await heard(page), 'Column 2, row 1: empty');
    await key(page, 'p');
    assert.equal(await heard(page), 'Paused');
    await key(page, 'p');
    assert.equal(await heard(page), 'Going on');
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('in Japanese too, and How to Play lists the keys that ask', async () => {
    const context = await browser.context();
    const page = await openGame(context, { clock: 5, paused: true });
    await key(page, 't');
    assert.equal(await heard(page), '得点 0');
    await page.locator('.menu-title', { hasText: 'ﾍﾙﾌﾟ' }).click();
    await page.locator('.menu-items:not([hidden]) .menu-item', { hasText: '遊び方' }).click();
    await page.locator('dialog[open]').waitFor();
    assert.match(await page.locator('dialog[open]').textContent(), /G で液体の位置/);
    await context.close();
});

test("a box's text is its description; a checked item is named by its state", async () => {
    const context = await browser.context({ locale: 'en-US' });
    const page = await openGame(context);
    await page.locator('.menu-title', { hasText: 'Help' }).click();
    await page.locator('.menu-items:not([hidden]) .menu-item', { hasText: 'About' }).click();
    const about = await openDialog(page);
    const box = await axNode(page, `dialog[data-serial="${await about.dialog.getAttribute('data-serial')}"]`);
    assert.equal(box.name, 'Version');
    assert.equal(box.description, about.text.replace(/\s+/g, ' '));
    await press(page, 'OK');

    await page.locator('.menu-title', { hasText: 'Options' }).click();
    const normal = await axNode(page, '.menu-item[data-id="32775"]');
    assert.equal(normal.role, 'menuitemcheckbox');
    assert.equal(normal.name, 'Normal');
    assert.equal(normal.property('checked'), 'true');
    await context.close();
});
