// The modal boxes, the name dialog and the page's own dialogs, as HTML dialogs. Each answers
// once, through `answer(value)`: a box 1 for OK or Yes, 0 for No; the name dialog 1 for OK,
// 0 for Cancel.

const text = globalThis.quorvelWords.text;
const { SCORE_NAME_SIZE } = globalThis.quorvelConstants;
// The game's own boxes are the same in every language but for a question's buttons.
const OK = 'OK';

export function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
}

// A button whose text may carry an "&" access letter; returns it and its letter.
export function button(text, onClick) {
    const made = element('button');
    made.type = 'button';
    const at = text.indexOf('&');
    let key = '';
    if (at < 0) {
        made.textContent = text;
    } else {
        key = text[at + 1].toLowerCase();
        const underline = element('u', '', text[at + 1]);
        made.append(text.slice(0, at), underline, text.slice(at + 2));
    }
    if (onClick) made.addEventListener('click', onClick);
    return { element: made, key };
}

// Each dialog is numbered, so that one can be told from the next that takes its place.
let opened = 0;

// The caption names the dialog for assistive technology.
function frame(caption) {
    const dialog = element('dialog');
    dialog.dataset.serial = String(++opened);
    const title = element('div', 'caption', caption);
    title.id = `dialog-caption-${opened}`;
    dialog.setAttribute('aria-labelledby', title.id);
    dialog.append(title);
    return dialog;
}

// A box's text is its description: a reader says it with the caption, not only "OK".
function described(dialog, body) {
    body.id = `dialog-text-${dialog.dataset.serial}`;
    dialog.setAttribute('aria-describedby', body.id);
    return body;
}

function show(dialog, place) {
    document.body.append(dialog);
    dialog.showModal();
    place(dialog);
}

function close(dialog) {
    dialog.close();
    dialog.remove();
}

// Centred over the game window, as a box is over its owner, and moved within the viewport
// where that would leave part of it outside.
function centreOver(owner) {
    return (dialog) => {
        const area = owner.getBoundingClientRect();
        const root = document.documentElement;
        const within = (start, size, room) => Math.max(0, Math.min(start, room - size));
        dialog.style.left = `${within(area.left + (area.width - dialog.offsetWidth) / 2, dialog.offsetWidth, root.clientWidth)}px`;
        dialog.style.top = `${within(area.top + (area.height - dialog.offsetHeight) / 2, dialog.offsetHeight, root.clientHeight)}px`;
    };
}

// The upper-left corner at the game area's: the name dialog is not centred.
function atCorner(area) {
    return (dialog) => {
        const rect = area.getBoundingClientRect();
        dialog.style.left = `${rect.left}px`;
        dialog.style.top = `${rect.top}px`;
    };
}

export function openBox(owner, words, caption, yesNo, answer) {
    const dialog = frame(caption);
    dialog.dataset.kind = 'box';
    dialog.append(described(dialog, element('pre', 'box-text', words)));
    const row = element('div', 'buttons');
    const finish = (value) => {
        close(dialog);
        answer(value);
    };
    const buttons = yesNo
        ? [button(text('box.yes'), () => finish(1)), button(text('box.no'), () => finish(0))]
        : [button(OK, () => finish(1))];
    for (const made of buttons) row.append(made.element);
    dialog.append(row);
    dialog.addEventListener('cancel', (event) => {
        // Escape closes an OK box; the Yes/No question offers no way out but its buttons.
        event.preventDefault();
        if (!yesNo) finish(1);
    });
    dialog.addEventListener('keydown', (event) => {
        const letter = event.key.toLowerCase();
        const chosen = buttons.find((made) => made.key && made.key === letter);
        if (chosen && !event.ctrlKey && !event.metaKey) {
            event.preventDefault();
            chosen.element.click();
        }
    });
    show(dialog, centreOver(owner));
    // The first button is the default one.
    buttons[0].element.focus();
}

// A box of a replay's game, as it stood while the replay held it open: not modal, nothing in
// it answers, and its button `answer` (1 OK or Yes, 0 No) is the one it will close with.
// Returns what closes it.
export function showHeldBox(owner, words, caption, yesNo, answer) {
    const dialog = frame(caption);
    dialog.dataset.kind = 'box';
    dialog.dataset.held = 'replay';
    dialog.append(described(dialog, element('pre', 'box-text', words)));
    const row = element('div', 'buttons');
    const buttons = yesNo ? [[text('box.yes'), 1], [text('box.no'), 0]] : [[OK, 1]];
    for (const [label, value] of buttons) {
        const made = button(label).element;
        made.disabled = true;
        if (value === answer) made.classList.add('default');
        row.append(made);
    }
    dialog.append(row);
    document.body.append(dialog);
    dialog.show();
    centreOver(owner)(dialog);
    return () => close(dialog);
}

// A labelled one-line edit holding `value`, with nothing the browser would add to it.
function textField(prompt, value) {
    const field = element('label', '', prompt);
    const edit = element('input');
    edit.type = 'text';
    edit.autocomplete = 'off';
    edit.spellcheck = false;
    edit.value = value;
    field.append(edit);
    return [field, edit];
}

// The score file keeps 9 bytes of a name in UTF-8: typing stops there, whole characters
// only, rather than the rest being lost unseen; of a paste, what fits is kept. A composition
// is judged once it ends.
function keepWithin(edit, bytes) {
    const encoder = new TextEncoder();
    const fits = (value) => encoder.encode(value).length <= bytes;
    let kept = edit.value;
    const check = (event) => {
        if (event.isComposing) return;
        const value = edit.value;
        if (!fits(value)) {
            // What the change put in: between the parts the text kept before and after it.
            let head = 0;
            while (head < kept.length && head < value.length && kept[head] === value[head]) ++head;
            let tail = 0;
            while (tail < kept.length - head && tail < value.length - head &&
                kept[kept.length - 1 - tail] === value[value.length - 1 - tail]) ++tail;
            const before = value.slice(0, head);
            const after = value.slice(value.length - tail);
            const added = [...value.slice(head, value.length - tail)];
            while (added.length > 0 && !fits(before + added.join('') + after)) added.pop();
            const taken = added.join('');
            edit.value = fits(before + taken + after) ? before + taken + after : kept;
            const caret = Math.min(before.length + taken.length, edit.value.length);
            edit.setSelectionRange(caret, caret);
        }
        kept = edit.value;
    };
    edit.addEventListener('input', check);
    edit.addEventListener('compositionend', check);
}

// answer(value, text): text is the edit's whole text on OK.
export function openNameDialog(area, prefill, answer) {
    const dialog = frame(text('name.caption'));
    dialog.dataset.kind = 'name';
    const form = element('form', 'name-body');
    form.method = 'dialog';
    const [field, edit] = textField(text('name.prompt'), prefill);
    edit.name = 'name';
    keepWithin(edit, SCORE_NAME_SIZE - 1);
    const column = element('div', 'name-buttons');
    const finish = (value) => {
        const text = edit.value;
        close(dialog);
        answer(value, text);
    };
    // A submit button: Enter in the edit presses it too.
    const ok = button(text('name.ok'), null);
    ok.element.type = 'submit';
    const cancel = button(text('name.cancel'), () => finish(0));
    column.append(ok.element, cancel.element);
    form.append(field, column);
    form.addEventListener('submit', (event) => {
        event.preventDefault();
        finish(1);
    });
    // Escape and closing answer Cancel.
    dialog.addEventListener('cancel', (event) => {
        event.preventDefault();
        finish(0);
    });
    dialog.append(form);
    show(dialog, atCorner(area));
    // The pre-filled name is wholly selected, so typing replaces it.
    edit.focus();
    edit.select();
}

// The page's own dialogs pause the game while they are open: each opening and closing is
// told to the host (host.js) as this event, `detail` true or false.
export const DIALOG_EVENT = 'quorvel-dialog';

function told(shown) {
    document.dispatchEvent(new CustomEvent(DIALOG_EVENT, { detail: shown }));
}

// One of the page's own dialogs, centred over `owner`: `body` above a row of buttons, each
// [text, value]; Escape answers `escapeValue`. The first button has the focus. `className`
// styles the dialog before it is placed.
export function openPageDialog(owner, caption, body, choices, escapeValue, answer, className = '') {
    const dialog = frame(caption);
    if (className) dialog.classList.add(className);
    dialog.dataset.kind = 'page';
    dialog.append(body);
    const row = element('div', 'buttons');
    const finish = (value) => {
        close(dialog);
        told(false);
        answer(value);
    };
    const buttons = choices.map(([label, value]) => button(label, () => finish(value)));
    for (const made of buttons) row.append(made.element);
    dialog.append(row);
    dialog.addEventListener('cancel', (event) => {
        event.preventDefault();
        finish(escapeValue);
    });
    told(true);
    show(dialog, centreOver(owner));
    buttons[0].element.focus({ preventScroll: true });
    return dialog;
}

// Play Board's dialog: a board number asked for, the last one typed offered again after a
// refusal, which the dialog then tells. answer(text) on OK, answer(null) on Cancel.
export function openBoardDialog(owner, typed, refused, answer) {
    const body = element('div', 'board-body');
    if (refused) body.append(element('p', 'board-refused', text('board.refused')));
    const [field, edit] = textField(text('board.prompt'), typed);
    edit.inputMode = 'numeric';
    body.append(field);
    const dialog = openPageDialog(owner, text('board.caption'), body,
        [[text('name.ok'), 1], [text('name.cancel'), 0]], 0, (ok) => answer(ok ? edit.value : null));
    dialog.dataset.kind = 'board';
    edit.addEventListener('keydown', (event) => {
        if (event.key !== 'Enter') return;
        event.preventDefault();
        dialog.querySelector('.buttons button').click();
    });
    edit.focus();
    edit.select();
}
