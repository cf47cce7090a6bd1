// Keeps every file of one build, so the game starts and plays offline after the first visit.
// The cache's name carries the build's content hash: a new build is cached whole beside the
// old one and replaces it in one step. The name also carries the worker's scope, the folder the
// site is served from, so two copies of the site on one host keep a cache each.
var SCOPE = ' ' + self.registration.scope;
var CACHE = '@CACHE@' + SCOPE;
var FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, { cache: 'no-cache' }); }));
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
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true });
  }).then(function (cached) {
    return cached || fetch(event.request);
  }));
});
