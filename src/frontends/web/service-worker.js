// Keeps the page's files so that it plays with no network. Each build's files are kept whole
// in a cache of their own, named by a hash of them all (written in at build time), so that a
// new build replaces the old one whole and never mixes with it. While the network answers,
// every file comes from the server, asked again each time (no-cache: a file the browser has
// comes back as a bare 304); the cache serves when it does not.
'use strict';
const kBuild = '@WALKERHUNT_PAGE_BUILD@';
const kCachePrefix = 'walkerhunt-page';
const kCache = kCachePrefix + '-' + kBuild;
const kFiles = ['./', 'walkerhunt.js', 'walkerhunt.wasm', 'walkerhunt.webmanifest', 'clip_worker.js',
                'walkerhunt-clip.js', 'walkerhunt-clip.wasm',
                'icons/walkerhunt-64.png', 'icons/walkerhunt-192.png', 'icons/walkerhunt-512.png'];

// A request asked again of the server, past the browser's own cache.
function fresh(request) {
  return new Request(request.mode === 'navigate' ? request.url : request, { cache: 'no-cache' });
}

// The files as the server has them now; what the page has just loaded comes from the browser's
// cache, checked with the server.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((name) => new Request(name, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

// The build before goes whole.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(kCachePrefix) && name !== kCache)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's address with its ?options, and index.html, are the page itself.
function keptName(url) {
  const path = new URL(url).pathname;
  return path.endsWith('/index.html') ? path.slice(0, -'index.html'.length) : path;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(fresh(request)).catch(() =>
    caches.open(kCache).then((cache) => cache.match(keptName(request.url))).then((kept) => kept || Response.error())));
});
