// The score file: its bytes under one key of the page's IndexedDB, opened exclusively. The
// exclusive open is a Web Lock, held from the open to the close, so copies of the game in
// other tabs never write in between; a close stores the bytes before it lets go.

// The database's open and read are the page head's (index.html), which opens it early on a
// return visit. Another tab holds the file only from a read to its rewrite; one that holds it
// longer than every front end waits counts as a file held elsewhere. A new file is made only
// where there is none: an existing file is never emptied.
const {
    DATABASE, SCORE_FILE_NAME, SCORE_FILE_WAIT_MS, OPEN_CREATE_NEW, CREATE_LATER, FILE_HELD, FILE_UNREAD, FILE_FULL,
} = globalThis.quorvelConstants;
const { STORE, LOCK, MADE } = DATABASE;
const calls = globalThis.quorvelDatabaseCalls;

// Each failure of the storage, as the page tells it: `onProblem(error, stored)`, stored
// false when the bytes could not be read.
let onProblem = () => {};
export function reportProblems(report) {
    onProblem = report;
}

// Once a score is stored, the browser is asked to keep the page's storage when it runs
// short of space, so the scores are not the first thing it clears.
let persistAsked = false;
function keepStorage(bytes) {
    const best = bytes.length >= 6 ? bytes[2] | (bytes[3] << 8) | (bytes[4] << 16) | (bytes[5] << 24) : 0;
    if (persistAsked || best === 0 || !navigator.storage?.persist) return;
    persistAsked = true;
    navigator.storage.persist().catch(() => {});
}

let database = null;
export function openDatabase() {
    if (!database && globalThis.quorvelDatabase) {
        // Opened by the page's head, before this module ran.
        database = globalThis.quorvelDatabase;
        globalThis.quorvelDatabase = null;
        database.catch(() => { database = null; });
    }
    if (!database) {
        database = calls.open();
        database.then(() => remember(true), () => {});
        // A failed open is asked again at the next use: the storage may have come back.
        database.catch(() => { database = null; });
    }
    return database;
}

// A note that the database was made, so a return visit opens it without asking first.
function remember(made) {
    try {
        if (made) localStorage.setItem(MADE, '1');
        return localStorage.getItem(MADE) === '1';
    } catch {
        return false;
    }
}

// False when the page's storage surely holds no score file, without making the database:
// on a first visit that costs the browser longer than the whole program takes to start.
async function mayExist() {
    // Asked already by the page's head on a first visit.
    const asked = globalThis.quorvelDatabases;
    globalThis.quorvelDatabases = null;
    if (database || remember(false) || !globalThis.indexedDB?.databases) return true;
    try {
        return (await (asked || indexedDB.databases())).some((found) => found.name === DATABASE.NAME);
    } catch {
        return true;
    }
}

// The stored bytes; null when there are none.
async function load() {
    const db = await openDatabase();
    return bytesOf(await calls.read(db));
}

// The start's read, begun by the page's head on a return visit, or begun now.
async function loadAtStart() {
    const begun = globalThis.quorvelStartRead;
    globalThis.quorvelStartRead = null;
    return begun ? bytesOf(await begun) : load();
}

// A value that is not bytes is an empty file.
async function bytesOf(value) {
    if (value === undefined) return null;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer.slice(value.byteOffset, value.byteOffset + value.byteLength));
    if (value instanceof Blob) return new Uint8Array(await value.arrayBuffer());
    return new Uint8Array(0);
}

// Resolves once the write is durable enough for the next reader, in any tab.
// A transaction is all or nothing: a tab closed or killed part-way leaves the old bytes.
async function store(bytes) {
    try {
        const db = await openDatabase();
        const transaction = db.transaction(STORE, 'readwrite');
        transaction.objectStore(STORE).put(bytes.slice().buffer, SCORE_FILE_NAME);
        await new Promise((resolve, reject) => {
            transaction.oncomplete = resolve;
            transaction.onerror = transaction.onabort = () => reject(transaction.error || new Error('aborted'));
        });
    } catch (error) {
        onProblem(error, true);
        throw error;
    }
    keepStorage(bytes);
}

// Served over plain HTTP a browser offers no Web Locks: the page then only keeps its own
// opens apart.
let pageLock = Promise.resolve();
function lockInPage() {
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const acquired = pageLock.then(() => release);
    pageLock = pageLock.then(() => held);
    return acquired;
}

// A function that lets go of the lock, or null when it stayed held elsewhere.
function lock() {
    if (!navigator.locks) return lockInPage();
    return new Promise((resolve) => {
        const timeout = new AbortController();
        const timer = setTimeout(() => timeout.abort(), SCORE_FILE_WAIT_MS);
        navigator.locks.request(LOCK, { signal: timeout.signal }, () => {
            clearTimeout(timer);
            return new Promise((release) => resolve(release));
        }).catch(() => resolve(null));
    });
}

// Runs `work(bytes or null)` under the lock; stores what it returns unless undefined.
export class HeldElsewhere extends Error {}

export async function withScoreFile(work) {
    const release = await lock();
    if (!release) throw new HeldElsewhere();
    try {
        const result = await work((await mayExist()) ? await load() : null);
        if (result !== undefined) await store(result);
    } finally {
        release();
    }
}

// The open files of the program, by handle: the bytes, the position, and the lock.
export class ScoreFiles {
    constructor() {
        this.files = new Map();
        this.nextHandle = 1;
    }

    // `starting`: the opens before the first frame, which need not wait for the storage.
    async open(how, starting = false) {
        const created = how === OPEN_CREATE_NEW;
        // The start's own new file, right after its read found none: made once the first
        // frame is drawn, when the program asks for it again.
        if (created && starting) return CREATE_LATER;
        const known = database !== null || remember(false);
        // The start only reads the options, and one read-only transaction sees a whole file:
        // it takes no lock, so a tab writing meanwhile is as one that writes a moment later.
        // The file made after the first frame is asked for under the lock.
        if (starting) return this.openAtStart(known);
        // A database known to exist opens while the lock is asked for; the bytes are read
        // only under the lock.
        if (known) openDatabase().catch(() => {});
        // A file held or unread is there, not missing: the game tells it, never writes over it.
        const release = await lock();
        if (!release) return FILE_HELD;
        const exists = known || (await mayExist());
        let bytes;
        try {
            bytes = exists ? await load() : null;
        } catch (error) {
            onProblem(error, false);
            release();
            return FILE_UNREAD;
        }
        if (created !== (bytes === null)) {
            release();
            return 0;
        }
        return this.add(created ? null : bytes, release);
    }

    async openAtStart(known) {
        if (!known && !(await mayExist())) return 0;
        let bytes;
        try {
            bytes = await loadAtStart();
        } catch (error) {
            onProblem(error, false);
            return FILE_UNREAD;
        }
        return bytes === null ? 0 : this.add(bytes, () => {});
    }

    // A handle on `bytes`, or on a new, empty file when null.
    add(bytes, release) {
        const handle = this.nextHandle++;
        this.files.set(handle, {
            bytes: bytes || new Uint8Array(64),
            length: bytes ? bytes.length : 0,
            position: 0,
            dirty: !bytes,
            release,
        });
        return handle;
    }

    read(handle, target) {
        const file = this.files.get(handle);
        const count = Math.max(0, Math.min(target.length, file.length - file.position));
        target.set(file.bytes.subarray(file.position, file.position + count));
        file.position += count;
        return count;
    }

    write(handle, source) {
        const file = this.files.get(handle);
        const end = file.position + source.length;
        if (end > file.bytes.length) {
            const grown = new Uint8Array(Math.max(end, file.bytes.length * 2));
            grown.set(file.bytes.subarray(0, file.length));
            file.bytes = grown;
        }
        file.bytes.set(source, file.position);
        file.position = end;
        file.length = Math.max(file.length, end);
        file.dirty = true;
        return source.length;
    }

    rewind(handle) {
        this.files.get(handle).position = 0;
    }

    // Resolves to 1 once what was written is stored, 0 when storing failed.
    // 1 once stored; 0 when the storage refused, or FILE_FULL when it is over its quota.
    async flush(handle) {
        const file = this.files.get(handle);
        if (!file.dirty) return 1;
        try {
            await store(file.bytes.slice(0, file.length));
            file.dirty = false;
            return 1;
        } catch (error) {
            return error?.name === 'QuotaExceededError' ? FILE_FULL : 0;
        }
    }

    // The program goes on at once; the lock is let go only once the bytes are stored, so
    // the next open, in this tab or another, reads them.
    close(handle) {
        const file = this.files.get(handle);
        this.files.delete(handle);
        // A failure is told by store() itself.
        const stored = file.dirty ? store(file.bytes.slice(0, file.length)) : Promise.resolve();
        stored.catch(() => {}).finally(file.release);
    }
}
