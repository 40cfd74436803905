// The page's scripts, their tests and the build's scripts, held to eslint's recommended rules
// (scripts/check.sh runs `npx eslint` here).
import js from '@eslint/js';
import globals from 'globals';

// What quorvel.js, Emscripten's loader, leaves for the page's host object.
const EMSCRIPTEN = { Module: 'writable', HEAPU8: 'readonly', HEAP32: 'readonly' };

export default [
    js.configs.recommended,
    {
        files: ['page/**/*.js'],
        languageOptions: { sourceType: 'module', globals: { ...globals.browser, ...EMSCRIPTEN } },
    },
    // Plain scripts, which a page opened as a file still runs.
    { files: ['page/texts.js', 'page/words.js', 'page/constants.js'], languageOptions: { sourceType: 'script' } },
    { files: ['page/service_worker.js'], languageOptions: { globals: globals.serviceworker } },
    { files: ['page/check_worker.js'], languageOptions: { sourceType: 'script', globals: globals.worker } },
    // Node scripts whose callbacks run in the page (page.evaluate).
    { files: ['**/*.mjs'], languageOptions: { globals: { ...globals.node, ...globals.browser, ...EMSCRIPTEN } } },
];
