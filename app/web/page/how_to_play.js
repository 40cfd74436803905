// How to Play: the rules, costs and scoring, and each item beside its picture from the
// game's own sheet, in the reader's language; a dialog that closes with Escape. It imports
// nothing: the dialogs come from the host, so a refused fetch of them is never remembered here.

const text = globalThis.quorvelWords.text;
// The items in the order the help names them; each picture is the program's (quorvelHelpPicture).
const ITEMS = ['howToPlay.itemPause', 'howToPlay.itemFaster', 'howToPlay.itemSlower',
    'howToPlay.itemDouble', 'howToPlay.itemHalve', 'howToPlay.obstacle'];
const PICTURE = 20;
// Twice the sheet's size, or as many times as the page's text has grown with the game (--ui)
// where that is more, by whole factors so that each of its pixels stays square: about two
// lines of text tall.
const PICTURE_SCALE = 2;
function pictureScale() {
    const ui = Number(getComputedStyle(document.body).getPropertyValue('--ui')) || 1;
    return Math.max(PICTURE_SCALE, Math.round(ui));
}

function paragraph(key) {
    const made = document.createElement('p');
    made.textContent = text(key);
    return made;
}

// `picture(k)` gives item k's 20 x 20 pixels as RGBA bytes, or null; `openPageDialog` is
// dialogs.js's.
export function openHowToPlay(openPageDialog, owner, picture, closed) {
    const body = document.createElement('div');
    body.className = 'how-to-play';
    body.append(paragraph('howToPlay.rules'));
    // On a touch screen, how the clicks of the rules are made.
    if (matchMedia('(any-pointer: coarse)').matches) body.append(paragraph('page.howToPlayTouch'));
    body.append(paragraph('howToPlay.costs'), paragraph('howToPlay.scoring'), paragraph('howToPlay.items'));
    const list = document.createElement('ul');
    const scale = pictureScale();
    ITEMS.forEach((key, k) => {
        const row = document.createElement('li');
        const canvas = document.createElement('canvas');
        canvas.width = PICTURE;
        canvas.height = PICTURE;
        canvas.style.width = `${PICTURE * scale}px`;
        canvas.style.height = `${PICTURE * scale}px`;
        canvas.className = 'item';
        canvas.setAttribute('aria-hidden', 'true');
        const pixels = picture(k);
        if (pixels) canvas.getContext('2d').putImageData(new ImageData(pixels, PICTURE, PICTURE), 0, 0);
        const words = document.createElement('span');
        words.textContent = text(key);
        row.append(canvas, words);
        list.append(row);
    });
    body.append(list, paragraph('howToPlay.boardKeys'), paragraph('howToPlay.readerKeys'),
        paragraph('page.howToPlayKeys'));
    const dialog = openPageDialog(owner, text('howToPlay.caption'), body, [[text('howToPlay.close'), 0]], 0, closed,
        'help');
    // It opens at its top, whatever the focus on Close scrolled.
    body.scrollTop = 0;
    return dialog;
}
