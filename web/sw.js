// The page's service worker: it keeps a copy of the site in the browser's cache, so that
// once visited the page starts and plays with no network (each season is kept in the
// browser's storage already). Network first: with a network every file comes as the
// site serves it now, and its copy is renewed, so a site updated is the one kept from
// the next visit on; without one the copy answers.
'use strict';

const CACHE = 'tallypick site';
const SITE = [
  './', 'index.html', 'page.js', 'page.css', 'tallypick.js', 'tallypick.wasm', 'manifest.webmanifest',
  'favicon.svg', 'icon-192.png', 'icon-512.png', 'fonts/Px_IBM_VGA9.ttf', 'fonts/COPYRIGHT.txt', 'LICENSE.txt',
  'seasons/index.json',
];

// The site and every shipped season's files (a season first opened with no network
// needs them), as served now.
async function keepSite() {
  const cache = await caches.open(CACHE);
  const list = await (await fetch('seasons/index.json', { cache: 'no-store' })).json();
  const seasons = Object.entries(list.seasons).flatMap(([year, names]) =>
    names.map((name) => `seasons/${year}/${encodeURIComponent(name)}`));
  await cache.addAll([...SITE, ...seasons]);
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepSite().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    try {
      const response = await fetch(request);
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
      }
      return response;
    } catch (offline) {
      // The page of any season (index.html?season=1985) is the one page.
      const kept = await caches.match(request, { ignoreSearch: request.mode === 'navigate' });
      return kept ?? Response.error();
    }
  })());
});
