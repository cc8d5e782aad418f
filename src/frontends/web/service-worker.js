// Keeps the page's files so that it plays with no network: each file is fetched afresh while
// the network answers (and kept), and taken from the cache when it does not.
'use strict';
const kCache = 'walkerhunt-page';
const kFiles = ['./', 'index.html', 'walkerhunt.js', 'walkerhunt.wasm', 'walkerhunt.webmanifest',
                'icons/walkerhunt-64.png', 'icons/walkerhunt-192.png', 'icons/walkerhunt-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const kept = response.clone();
      // The page's address with its ?options is the page itself.
      caches.open(kCache).then((cache) => cache.put(new URL(request.url).pathname, kept));
    }
    return response;
  }).catch(() => caches.match(new URL(request.url).pathname).then((kept) => kept || Response.error())));
});
