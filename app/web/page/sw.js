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

// A file not kept comes from the host whole before it is answered, so a host that goes away
// halfway gives the page a plain network error, as does a failure of the cache itself: the page
// tries such files again, and a rejected or broken answer would be reported as the worker's fault.
function fromHost(request, cache) {
  return fetch(request).then(function (response) {
    if (response.ok && onDemandUrl(request.url)) cache.put(request, response.clone());
    return response.blob().then(function (body) {
      var headers = new Headers(response.headers);
      headers.delete('Content-Encoding');
      headers.delete('Content-Length');
      return new Response(body, { status: response.status, statusText: response.statusText, headers: headers });
    });
  });
}

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (cached) {
      return cached || fromHost(event.request, cache);
    });
  }).catch(function () { return Response.error(); }));
});
