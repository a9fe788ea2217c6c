// The service worker: the game plays offline once it has been opened.
//
// Each version of the site is kept whole in a cache of its own: its page and every file the page
// names (their names carry their content's hash, web/site.py), fetched when this worker
// installs. The page is answered from that cache, so a start needs no network; a new version
// (this file changed) is fetched whole in the background, takes over when it is complete, and
// the old version's cache goes: the next start is the new page with its own files, never a mix.
// Stage pictures are kept as they are fetched, in a cache shared by the versions (a picture's
// name changes only with its content), pruned to the pictures this version names.
const VERSION = "@VERSION@";
const PRECACHE = @PRECACHE@;
const PICTURES = new Set(@PICTURES@);
const CACHE = "sowar-" + VERSION;
const PICTURE_CACHE = "sowar-pictures";

const scoped = (path) => new URL(path, self.registration.scope).href;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page itself is asked of the server again; the other files are named by their content,
    // so whatever copy the browser holds of them is the right one.
    await cache.addAll(PRECACHE.map((path) => new Request(scoped(path), { cache: path === "./" ? "no-cache" : "default" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("sowar-") && name !== CACHE && name !== PICTURE_CACHE) await caches.delete(name);
    const pictures = await caches.open(PICTURE_CACHE);
    for (const request of await pictures.keys())
      if (!PICTURES.has(new URL(request.url).pathname.replace(new URL(self.registration.scope).pathname, ""))) await pictures.delete(request);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  const path = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (path === null) return;
  if (request.mode === "navigate" || path === "" || path === "index.html") {
    event.respondWith((async () => {
      const cache = await caches.open(CACHE);
      return (await cache.match(scoped("./"))) || fetch(request);
    })());
    return;
  }
  if (PICTURES.has(path)) {
    event.respondWith((async () => {
      const cache = await caches.open(PICTURE_CACHE);
      const kept = await cache.match(request);
      if (kept) return kept;
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    })());
    return;
  }
  event.respondWith((async () => (await caches.match(request, { cacheName: CACHE })) || fetch(request))());
});
