// A replay checked off the page's main thread, as quorvel-sim runs it: quorvel-check.wasm
// takes it in slices, and between them the worker tells the page how far it has come.
// In: the replay's bytes (an ArrayBuffer). Out: { progress } now and then, then
// { passed: true }, { line, reason }, or { failed } where the check itself could not run.
importScripts('quorvel-check.js');

const LINES_PER_SLICE = 4000;
const ready = globalThis.quorvelCheck();

// The reason's bytes up to its terminator, decoded as every front end shows texts.
function cText(program, at) {
    const end = program.HEAPU8.indexOf(0, at);
    return new TextDecoder().decode(program.HEAPU8.subarray(at, end < 0 ? at : end));
}

function run(program, bytes) {
    program.HEAPU8.set(bytes, program._quorvelCheckBegin(bytes.length));
    try {
        for (;;) {
            const state = program._quorvelCheckSome(LINES_PER_SLICE);
            if (state === 1) return { passed: true };
            if (state === 2) return { line: program._quorvelCheckErrorLine(), reason: cText(program, program._quorvelCheckErrorReason()) };
            postMessage({ progress: program._quorvelCheckProgress() });
        }
    } finally {
        program._quorvelCheckEnd();
    }
}

onmessage = async ({ data }) => {
    try {
        postMessage(run(await ready, new Uint8Array(data)));
    } catch (error) {
        postMessage({ failed: String(error?.message || error) });
    }
};
