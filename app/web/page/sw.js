// Keeps every file of one build, so the game starts and plays offline after the first visit.
// The cache's name carries the build's content hash: a new build is cached whole beside the
// old one and replaces it in one step. The name also carries the worker's scope, the folder the
// site is served from, so two copies of the site on one host keep a cache each. The packages the
// game fetches only when asked (named by their content) are kept once fetched, and a new build
// takes over the copy an old one kept.
var SCOPE = ' ' + self.registration.scope;
var CACHE = '@CACHE@' + SCOPE;
var FILES = @FILES@;
var ON_DEMAND = @ON_DEMAND@;

function onDemandUrl(url) {
  var path = new URL(url).pathname;
  return ON_DEMAND.some(function (file) { return new URL(file, self.registration.scope).pathname === path; });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'no-cache' }); })).then(function () {
      return Promise.all(ON_DEMAND.map(function (file) {
        var url = new URL(file, self.registration.scope).href;
        return caches.match(url).then(function (kept) { return kept ? cache.put(url, kept) : null; });
      }));
    });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('quilmore-') === 0 && name.slice(-SCOPE.length) === SCOPE && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
  if (event.data && event.data.keep && onDemandUrl(new URL(event.data.keep, self.registration.scope).href)) {
    var url = new URL(event.data.keep, self.registration.scope).href;
    event.waitUntil(caches.open(CACHE).then(function (cache) {
      return cache.match(url).then(function (kept) {
        if (kept) return null;
        return fetch(url).then(function (response) { return response.ok ? cache.put(url, response) : null; });
      });
    }));
  }
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (cached) {
      if (cached) return cached;
      return fetch(event.request).then(function (response) {
        if (response.ok && onDemandUrl(event.request.url)) cache.put(event.request, response.clone());
        return response;
      });
    });
  }));
});
