// The page offline: every file of the page in one cache named after their contents. A new
// version installs beside the old one and takes over once no page of the old one is open,
// or when a page asks for it (its Reload button), which then reloads every page it controls;
// a page never mixes the files of two versions, and the old cache then goes.
const VERSION = '@VERSION@';
const FILES = [/* @FILES@ */];
const PREFIX = 'quorvel-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
    event.waitUntil(Promise.all([
        caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))),
        routeFromCache(event),
    ]));
});

// Where the browser can, it serves the page's files from the cache itself, without waking
// this worker: a return visit's first frame comes about 20 ms sooner. An address with a query
// (?lang=en) is left to the fetch handler below, which ignores it.
function routeFromCache(event) {
    if (!event.addRoutes) return Promise.resolve();
    const scope = new URL(self.registration.scope);
    return event.addRoutes({
        condition: {
            requestMethod: 'GET',
            urlPattern: new URLPattern({ baseURL: scope.href, pathname: `${scope.pathname}*`, search: '' }),
        },
        source: { cacheName: CACHE },
    }).catch(() => {});
}

self.addEventListener('message', (event) => {
    if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The page's own files from the cache, opened once for all of them; anything else, and a file
// not cached, from the network.
let opened = null;
self.addEventListener('fetch', (event) => {
    const { request } = event;
    if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
    opened ??= caches.open(CACHE);
    event.respondWith(opened
        .then((cache) => cache.match(request, { ignoreSearch: true }))
        .then((cached) => cached || fetch(request)));
});
