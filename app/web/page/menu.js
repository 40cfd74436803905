// The menu bar: the three menus with their texts, access keys and check marks. A chosen item
// is handed on as its command id; the check marks are set only by the game.

const text = globalThis.quorvelWords.text;

// How to Play is the page's alone, Play Board's dialog is the page's and its number the
// program's; the game sees neither, nor Today's Board, which is the program's.
const {
    IDM_NEW, IDM_HIGHSCORE, IDM_QUIT, IDM_EASY, IDM_NORMAL, IDM_HARD, IDM_SOUND_ON, IDM_SOUND_OFF,
    IDM_ABOUT, IDM_HOW_TO_PLAY, IDM_PLAY_BOARD, IDM_TODAYS_BOARD, IDM_HIGH_CONTRAST,
} = globalThis.quorvelConstants;

// Texts by their keys in the table of texts; "&" marks the access letter, as in the menu
// resource. An id of 0 is a separator.
const MENUS = [
    ['menu.file', [
        ['menu.new', IDM_NEW], ['menu.highScores', IDM_HIGHSCORE], ['', 0],
        ['menu.playBoard', IDM_PLAY_BOARD], ['menu.todaysBoard', IDM_TODAYS_BOARD], ['', 0],
        ['menu.quit', IDM_QUIT],
    ]],
    ['menu.options', [
        ['menu.easy', IDM_EASY], ['menu.normal', IDM_NORMAL], ['menu.hard', IDM_HARD], ['', 0],
        ['menu.soundOn', IDM_SOUND_ON], ['menu.soundOff', IDM_SOUND_OFF], ['', 0],
        ['menu.highContrast', IDM_HIGH_CONTRAST],
    ]],
    ['menu.help', [['menu.howToPlay', IDM_HOW_TO_PLAY], ['menu.about', IDM_ABOUT]]],
];
// The options' two groups lie side by side, as res/options.h reads them.
const FIRST_OPTION = IDM_EASY;
const LAST_OPTION = IDM_SOUND_OFF;

// The text without its "&", the letter after it underlined; and that letter.
function label(element, text) {
    const at = text.indexOf('&');
    element.append(text.slice(0, at));
    const key = document.createElement('u');
    key.textContent = text[at + 1];
    element.append(key, text.slice(at + 2));
    return text[at + 1].toLowerCase();
}

export class MenuBar {
    // onCommand(id) receives each chosen item.
    constructor(bar, onCommand) {
        this.bar = bar;
        this.onCommand = onCommand;
        this.menus = [];
        this.items = new Map();
        this.openIndex = -1;
        // Where the focus goes back to when the menu closes without a choice.
        this.returnFocus = null;
        for (const [title, entries] of MENUS) this.menus.push(this.build(bar, text(title), entries));
        // A press outside closes the menu and does nothing else, as in a desktop window: the
        // press, and the click it makes, go no further.
        let swallowClick = false;
        document.addEventListener('pointerdown', (event) => {
            swallowClick = false;
            if (this.openIndex < 0 || bar.contains(event.target)) return;
            this.close();
            event.stopPropagation();
            event.preventDefault();
            swallowClick = true;
        }, true);
        document.addEventListener('click', (event) => {
            if (!swallowClick) return;
            swallowClick = false;
            event.stopPropagation();
            event.preventDefault();
        }, true);
        document.addEventListener('keydown', (event) => this.key(event));
    }

    build(bar, title, entries) {
        const menu = document.createElement('div');
        menu.className = 'menu';
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'menu-title';
        button.setAttribute('role', 'menuitem');
        button.setAttribute('aria-haspopup', 'menu');
        button.setAttribute('aria-expanded', 'false');
        const key = label(button, title);
        const list = document.createElement('div');
        list.className = 'menu-items';
        list.setAttribute('role', 'menu');
        list.setAttribute('aria-label', button.textContent);
        list.hidden = true;
        const items = [];
        for (const [itemText, id] of entries) {
            if (id === 0) {
                const line = document.createElement('hr');
                line.setAttribute('role', 'separator');
                list.append(line);
                continue;
            }
            const item = document.createElement('button');
            item.type = 'button';
            item.className = 'menu-item';
            item.dataset.id = String(id);
            const option = (id >= FIRST_OPTION && id <= LAST_OPTION) || id === IDM_HIGH_CONTRAST;
            item.setAttribute('role', option ? 'menuitemcheckbox' : 'menuitem');
            if (option) item.setAttribute('aria-checked', 'false');
            item.tabIndex = -1;
            const itemKey = label(item, text(itemText));
            item.addEventListener('click', () => this.choose(id));
            items.push({ element: item, key: itemKey, id });
            this.items.set(id, item);
            list.append(item);
        }
        const index = this.menus.length;
        button.addEventListener('pointerdown', (event) => {
            event.preventDefault();
            if (this.openIndex === index) this.close();
            else this.open(index);
        });
        button.addEventListener('pointerenter', () => {
            if (this.openIndex >= 0 && this.openIndex !== index) this.open(index);
        });
        // A title reached with Tab opens on Enter, Space or the down arrow.
        button.addEventListener('keydown', (event) => {
            if (this.openIndex < 0 && ['Enter', ' ', 'ArrowDown'].includes(event.key)) {
                event.preventDefault();
                event.stopPropagation();
                this.open(index, true);
            }
        });
        menu.append(button, list);
        bar.append(menu);
        return { menu, button, list, items, key };
    }

    check(id, checked) {
        this.items.get(id)?.setAttribute('aria-checked', checked ? 'true' : 'false');
    }

    isOpen() {
        return this.openIndex >= 0;
    }

    open(index, focusFirst = false) {
        if (this.openIndex < 0) {
            const active = document.activeElement;
            this.returnFocus = active instanceof HTMLElement && !this.bar.contains(active) ? active : null;
        }
        this.hide();
        const { menu, button, list, items } = this.menus[index];
        this.openIndex = index;
        menu.classList.add('open');
        button.setAttribute('aria-expanded', 'true');
        list.hidden = false;
        if (focusFirst) items[0].element.focus();
        else button.focus();
    }

    hide() {
        if (this.openIndex < 0) return;
        const { menu, button, list } = this.menus[this.openIndex];
        menu.classList.remove('open');
        button.setAttribute('aria-expanded', 'false');
        list.hidden = true;
        this.openIndex = -1;
    }

    // Closes the open menu; the focus goes back where it was before the menu opened, or
    // leaves the menu bar.
    close() {
        if (this.openIndex < 0) return;
        const title = this.menus[this.openIndex].button;
        this.hide();
        const back = this.returnFocus;
        this.returnFocus = null;
        if (back && back.isConnected) back.focus();
        else if (this.bar.contains(document.activeElement)) document.activeElement.blur();
        return title;
    }

    choose(id) {
        this.close();
        this.onCommand(id);
    }

    key(event) {
        if (document.querySelector('dialog[open]')) return;
        const letter = event.key.length === 1 ? event.key.toLowerCase() : '';
        if (event.altKey && !event.ctrlKey && !event.metaKey && letter) {
            const index = this.menus.findIndex((m) => m.key === letter);
            if (index >= 0) {
                event.preventDefault();
                this.open(index, true);
            }
            return;
        }
        if (this.openIndex < 0 || event.ctrlKey || event.metaKey) return;
        const { items } = this.menus[this.openIndex];
        const focused = items.findIndex((item) => item.element === document.activeElement);
        const step = (by) => {
            const next = focused < 0 ? (by > 0 ? 0 : items.length - 1) : (focused + by + items.length) % items.length;
            items[next].element.focus();
        };
        const moves = {
            // Escape from a menu opened at its title leaves the focus on that title.
            Escape: () => {
                const title = this.menus[this.openIndex].button;
                const fromTitle = this.returnFocus === null;
                this.close();
                if (fromTitle) title.focus();
            },
            ArrowDown: () => step(1),
            ArrowUp: () => step(-1),
            ArrowRight: () => this.open((this.openIndex + 1) % this.menus.length, true),
            ArrowLeft: () => this.open((this.openIndex + this.menus.length - 1) % this.menus.length, true),
            Enter: () => focused >= 0 && this.choose(items[focused].id),
            ' ': () => focused >= 0 && this.choose(items[focused].id),
            // Tab leaves the menu, as it leaves a desktop menu.
            Tab: () => this.close(),
        };
        if (moves[event.key]) {
            if (event.key !== 'Tab') event.preventDefault();
            moves[event.key]();
            return;
        }
        const item = items.find((entry) => entry.key === letter);
        if (item) {
            event.preventDefault();
            this.choose(item.id);
        }
    }
}
