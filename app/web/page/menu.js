// The menu bar: the three menus with their texts, access keys and check marks. A chosen item
// is handed on as its command id; the check marks are set only by the game.

// "&" marks the access letter, as in the menu resource. An id of 0 is a separator.
const MENUS = [
    ['ﾌｧｲﾙ(&F)', [['新しいｹﾞｰﾑ(&N)', 32771], ['ﾊｲｽｺｱ(&S)', 32772], ['', 0], ['終了(&Q)', 32773]]],
    ['ｵﾌﾟｼｮﾝ(&O)', [
        ['簡単ﾓｰﾄﾞ(&E)', 32774], ['通常ﾓｰﾄﾞ(&N)', 32775], ['ﾊｰﾄﾞﾓｰﾄﾞ(&H)', 32776], ['', 0],
        ['ｻｳﾝﾄﾞｵﾝ(&O)', 32777], ['ｻｳﾝﾄﾞｵﾌ(&F)', 32778],
    ]],
    ['ﾍﾙﾌﾟ(&H)', [['ﾊﾞｰｼﾞｮﾝ(&A)', 32779]]],
];
const FIRST_OPTION = 32774;
const LAST_OPTION = 32778;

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
        this.onCommand = onCommand;
        this.menus = [];
        this.items = new Map();
        this.openIndex = -1;
        for (const [title, entries] of MENUS) this.menus.push(this.build(bar, title, entries));
        document.addEventListener('pointerdown', (event) => {
            if (this.openIndex >= 0 && !bar.contains(event.target)) this.close();
        }, true);
        document.addEventListener('keydown', (event) => this.key(event));
    }

    build(bar, title, entries) {
        const menu = document.createElement('div');
        menu.className = 'menu';
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'menu-title';
        button.setAttribute('aria-haspopup', 'menu');
        const key = label(button, title);
        const list = document.createElement('div');
        list.className = 'menu-items';
        list.setAttribute('role', 'menu');
        list.hidden = true;
        const items = [];
        for (const [text, id] of entries) {
            if (id === 0) {
                list.append(document.createElement('hr'));
                continue;
            }
            const item = document.createElement('button');
            item.type = 'button';
            item.className = 'menu-item';
            item.dataset.id = String(id);
            const option = id >= FIRST_OPTION && id <= LAST_OPTION;
            item.setAttribute('role', option ? 'menuitemcheckbox' : 'menuitem');
            if (option) item.setAttribute('aria-checked', 'false');
            item.tabIndex = -1;
            const itemKey = label(item, text);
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
        this.close();
        const { menu, list, items } = this.menus[index];
        this.openIndex = index;
        menu.classList.add('open');
        list.hidden = false;
        if (focusFirst) items[0].element.focus();
        else this.menus[index].button.focus();
    }

    close() {
        if (this.openIndex < 0) return;
        const { menu, list } = this.menus[this.openIndex];
        menu.classList.remove('open');
        list.hidden = true;
        this.openIndex = -1;
        if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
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
            const next = focused < 0 ? 0 : (focused + by + items.length) % items.length;
            items[next].element.focus();
        };
        const moves = {
            Escape: () => this.close(),
            ArrowDown: () => step(1),
            ArrowUp: () => step(-1),
            ArrowRight: () => this.open((this.openIndex + 1) % this.menus.length, true),
            ArrowLeft: () => this.open((this.openIndex + this.menus.length - 1) % this.menus.length, true),
            Enter: () => focused >= 0 && this.choose(items[focused].id),
        };
        if (moves[event.key]) {
            event.preventDefault();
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
