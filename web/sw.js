// The game's files kept by the browser, so that after one visit the game starts and plays with
// no network. Each build has its own copy, made whole before it is used: the page hands over to
// a newer build only before its game starts (see page.js), and the older copy is then deleted.
// The build fills in the version and the list of files.
"use strict";

const version = "@VERSION@";
const files = @FILES@;
const cacheName = `driftwell-${version}`;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(cacheName).then((cache) =>
      // Each checked with the server (a file the page has just loaded is not sent again), so
      // the copy is all of the build being served.
      cache.addAll(files.map((file) => new Request(file, { cache: "no-cache" }))),
    ),
  );
  // The first copy has nothing to replace and takes over at once.
  event.waitUntil(self.registration.active ? Promise.resolve() : self.skipWaiting());
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("driftwell-") && name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const file = url.pathname === scope.pathname ? "index.html" : url.pathname.slice(scope.pathname.length);
  if (!files.includes(file)) return;
  event.respondWith(
    caches.open(cacheName).then(async (cache) => (await cache.match(file)) ?? fetch(event.request)),
  );
});
