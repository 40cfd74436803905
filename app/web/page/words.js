// The page's texts in the reader's language, from texts.js (made from the game's one table
// of texts): Japanese when the browser prefers it, English otherwise; ?lang=ja or ?lang=en
// chooses. A plain script, so that even a page opened as a file can say what it needs.
(() => {
    const chosen = new URLSearchParams(location.search).get('lang');
    const preferred = chosen === 'ja' || chosen === 'en' ? chosen
        : (navigator.languages && navigator.languages[0]) || navigator.language || '';
    // As the desktop reads a locale: "ja", "ja-JP", "ja_JP.UTF-8" are Japanese.
    const japanese = /^ja($|[-_.@])/i.test(preferred);
    const column = japanese ? 0 : 1;
    const language = japanese ? 'ja' : 'en';
    // The text of `key`, each "{n}" replaced by values[n].
    const text = (key, ...values) => globalThis.quorvelTexts[key][column]
        .replace(/\{(\d)\}/g, (_, n) => String(values[Number(n)]));
    globalThis.quorvelWords = { language, text };
    document.documentElement.lang = language;

    // Opened as a file, the browser refuses the page's modules: say so instead of an empty frame.
    if (location.protocol === 'file:') {
        const note = document.createElement('p');
        note.id = 'must-be-served';
        note.textContent = text('page.mustBeServed');
        document.body.replaceChildren(note);
    }
})();
