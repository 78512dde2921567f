// The game's offline copy. The build writes VERSION and FILES above these lines (web/site.mjs).
// Installing fetches every file of the page into one cache of this version; while an older
// version's page is still open it keeps its own copy, and the new one takes over when none is
// left, so a page never mixes the files of two builds. Then the older copies are deleted.
const CACHE = `dorvanteel-${VERSION}`;
// A hashed name never changes its content: the browser's own cache may give it. The others are
// asked of the host again.
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;

self.addEventListener("install", (event) => {
  const requests = FILES.map((file) => new Request(file, { cache: HASHED.test(file) ? "default" : "no-cache" }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith("dorvanteel-") && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page answers for its own address with any options (?level=3); everything else in the copy
// by its name. What is not in it (a script of input commands) comes from the host.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  const isPage = request.mode === "navigate" &&
    (url.pathname === scope.pathname || url.pathname === `${scope.pathname}index.html`);
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(isPage ? scope.href : request, { ignoreSearch: isPage }))
    .then((copy) => copy || fetch(request)));
});
