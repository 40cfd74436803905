// The score file: its bytes under one key of the page's IndexedDB, opened exclusively. The
// exclusive open is a Web Lock, held from the open to the close, so copies of the game in
// other tabs never write in between; a close stores the bytes before it lets go.

const DATABASE = 'quorvel';
const STORE = 'files';
const KEY = 'Quorvel.hsc';
const LOCK = 'quorvel/Quorvel.hsc';
// Another tab holds the file only from a read to its rewrite; one that holds it longer than
// every front end waits (SCORE_FILE_WAIT_MS in seam/host.h) counts as a file held elsewhere.
const LOCK_WAIT_MS = 2000;
// A file to import is the game's 52 bytes; far larger ones are not a score file.
export const IMPORT_LIMIT = 65536;

export const OPEN_EXISTING = 0;
// Made only where there is none: an existing file is never emptied.
export const OPEN_CREATE_NEW = 1;

function request(operation) {
    return new Promise((resolve, reject) => {
        operation.onsuccess = () => resolve(operation.result);
        operation.onerror = () => reject(operation.error);
    });
}

let database = null;
export function openDatabase() {
    if (!database) {
        const opening = indexedDB.open(DATABASE, 1);
        opening.onupgradeneeded = () => opening.result.createObjectStore(STORE);
        database = request(opening);
        database.catch(() => { database = null; });
    }
    return database;
}

// The stored bytes; null when there are none. A value that is not bytes is an empty file.
async function load() {
    const db = await openDatabase();
    const value = await request(db.transaction(STORE).objectStore(STORE).get(KEY));
    if (value === undefined) return null;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer.slice(value.byteOffset, value.byteOffset + value.byteLength));
    if (value instanceof Blob) return new Uint8Array(await value.arrayBuffer());
    return new Uint8Array(0);
}

// Resolves once the write is durable enough for the next reader, in any tab.
async function store(bytes) {
    const db = await openDatabase();
    const transaction = db.transaction(STORE, 'readwrite');
    transaction.objectStore(STORE).put(bytes.slice().buffer, KEY);
    await new Promise((resolve, reject) => {
        transaction.oncomplete = resolve;
        transaction.onerror = transaction.onabort = () => reject(transaction.error);
    });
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
        const timer = setTimeout(() => timeout.abort(), LOCK_WAIT_MS);
        navigator.locks.request(LOCK, { signal: timeout.signal }, () => {
            clearTimeout(timer);
            return new Promise((release) => resolve(release));
        }).catch(() => resolve(null));
    });
}

// Runs `work(bytes or null)` under the lock; stores what it returns unless undefined.
export async function withScoreFile(work) {
    const release = await lock();
    if (!release) throw new Error('The score file is held by another tab.');
    try {
        const result = await work(await load());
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

    async open(how) {
        // The database opens while the lock is asked for; its bytes are read only under it.
        const [release] = await Promise.all([lock(), openDatabase().catch(() => null)]);
        if (!release) return 0;
        let bytes;
        try {
            bytes = await load();
        } catch {
            release();
            return 0;
        }
        const created = how === OPEN_CREATE_NEW;
        if (created !== (bytes === null)) {
            release();
            return 0;
        }
        const handle = this.nextHandle++;
        this.files.set(handle, {
            bytes: created ? new Uint8Array(64) : bytes,
            length: created ? 0 : bytes.length,
            position: 0,
            dirty: created,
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
    async flush(handle) {
        const file = this.files.get(handle);
        if (!file.dirty) return 1;
        try {
            await store(file.bytes.slice(0, file.length));
            file.dirty = false;
            return 1;
        } catch {
            return 0;
        }
    }

    // The program goes on at once; the lock is let go only once the bytes are stored, so
    // the next open, in this tab or another, reads them.
    close(handle) {
        const file = this.files.get(handle);
        this.files.delete(handle);
        const stored = file.dirty ? store(file.bytes.slice(0, file.length)) : Promise.resolve();
        stored.catch(() => {}).finally(file.release);
    }
}
