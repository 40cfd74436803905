// A replay file opened in the page: bounded, checked off the main thread with its progress
// shown, then handed to the program, which plays it back; and the controls while it plays.

const text = globalThis.quorvelWords.text;
const { MESSAGES, MAX_REPLAY_BYTES, IDM_STOP_REPLAY, IDM_REPLAY_TO_END, IDM_REPLAY_SKIP, IDM_REPLAY_SPEED_1,
    IDM_REPLAY_SPEED_2, IDM_REPLAY_SPEED_4 } = globalThis.quorvelConstants;

// A check that shows its progress only when it takes longer than this, so that an ordinary
// replay opens without a flicker of words.
const QUIET_MS = 300;

let checker = null;
let checking = null;

// The worker's verdict on `bytes`: { passed } or { line, reason }; null where no worker can
// run here (the program then checks the replay itself). A newer check ends an older one.
function check(bytes, progress) {
    checking?.({ superseded: true });
    let worker;
    try {
        checker ??= new Worker('check_worker.js');
        worker = checker;
    } catch {
        return Promise.resolve(null);
    }
    return new Promise((resolve) => {
        const done = (verdict) => {
            checking = null;
            worker.onmessage = null;
            worker.onerror = null;
            resolve(verdict);
        };
        checking = (verdict) => {
            // A check under way cannot be interrupted inside its slice: the worker goes.
            worker.terminate();
            checker = null;
            done(verdict);
        };
        worker.onmessage = ({ data }) => {
            if (data.progress !== undefined) progress(data.progress);
            else done(data.failed === undefined ? data : null);
        };
        worker.onerror = (event) => {
            event.preventDefault();
            worker.terminate();
            checker = null;
            done(null);
        };
        // A copy goes to the worker; the page keeps the bytes for the program.
        worker.postMessage(bytes.buffer.slice(0));
    });
}

export async function openReplayFile(host, file) {
    if (file.size > MAX_REPLAY_BYTES) {
        host.tell(text('replay.tooLarge', Math.ceil(file.size / 2 ** 20), MAX_REPLAY_BYTES / 2 ** 20));
        return;
    }
    let bytes;
    try {
        bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
        host.tell(`${text('replay.openFailed')} ${error?.message || error}`);
        return;
    }
    const began = performance.now();
    const verdict = await check(bytes, (share) => {
        ++host.stats.checkSlices;
        if (performance.now() - began >= QUIET_MS) host.tell(text('replay.checking', Math.floor(share * 100)));
    });
    if (verdict?.superseded) return;
    host.tell('');
    if (verdict && !verdict.passed) {
        host.replayRefused(verdict.line, verdict.reason);
        return;
    }
    host.post(MESSAGES.OPEN_REPLAY, 0, verdict ? 1 : 0, bytes);
}

const SPEEDS = [[1, IDM_REPLAY_SPEED_1], [2, IDM_REPLAY_SPEED_2], [4, IDM_REPLAY_SPEED_4]];

// The row of controls under the game while a replay plays: Stop, To the end, Skip wait and
// the speeds; each is a command to the program.
export class ReplayControls {
    constructor(row, command) {
        this.row = row;
        const button = (id, words, title) => {
            const made = document.createElement('button');
            made.type = 'button';
            made.textContent = words;
            if (title) made.title = title;
            made.addEventListener('click', () => command(id));
            return made;
        };
        this.stop = button(IDM_STOP_REPLAY, text('page.stopReplay'), text('page.stopReplayKey'));
        this.toEnd = button(IDM_REPLAY_TO_END, text('page.replayToEnd'));
        this.skip = button(IDM_REPLAY_SKIP, text('page.replaySkip'));
        const speeds = document.createElement('span');
        speeds.setAttribute('role', 'group');
        speeds.setAttribute('aria-label', text('page.replaySpeed'));
        this.speeds = SPEEDS.map(([factor, id]) => {
            const made = button(id, `${factor}×`);
            made.dataset.speed = String(factor);
            speeds.append(made);
            return made;
        });
        row.replaceChildren(this.stop, this.toEnd, this.skip, speeds);
    }

    playing(playing) {
        this.row.hidden = !playing;
        if (playing) this.show(1, false);
    }

    show(speed, canSkip) {
        this.skip.disabled = !canSkip;
        for (const made of this.speeds) made.setAttribute('aria-pressed', String(Number(made.dataset.speed) === speed));
    }
}
