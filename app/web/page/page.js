// The page around the game: fetches the game's files (the first package before the game
// starts, the rest in the background in the order a player needs them), tells the game
// whether to show its house ads (?ads=1), offers a sound toggle and window.quilmore for tests
// and bug reports, keeps the page still while it is played, and keeps the build for offline
// play, taking a new one at the next start.
(function () {
  'use strict';

  // Filled in when the site is built: the packages with their files, and the level pictures.
  var SITE = @SITE@;

  var ASSET_ROOT = '/assets';
  var MUTED_KEY = 'quilmore-page.muted';
  var FETCHES_AT_ONCE = 3;
  var params = new URLSearchParams(location.search);
  var started = performance.now();
  var firstFrameAt = null;
  var allPicturesAt = null;
  var gameRunning = false;
  var gameEnded = false;
  var byId = function (id) { return document.getElementById(id); };

  // [Section] Fetching and unpacking

  function fetchBytes(url, size, onProgress) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      if (!response.body || !onProgress) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      var pump = function () {
        return reader.read().then(function (part) {
          if (part.done) {
            var all = new Uint8Array(received);
            var at = 0;
            chunks.forEach(function (chunk) { all.set(chunk, at); at += chunk.length; });
            return all.buffer;
          }
          chunks.push(part.value);
          received += part.value.length;
          onProgress(Math.min(1, received / size));
          return pump();
        });
      };
      return pump();
    });
  }

  // A package: "QPK1", the header's length (4 bytes, little end first), a JSON header of
  // [name, size] pairs, then the files one after another.
  function unpack(buffer) {
    var view = new DataView(buffer);
    var magic = String.fromCharCode(view.getUint8(0), view.getUint8(1), view.getUint8(2), view.getUint8(3));
    if (magic !== 'QPK1') throw new Error('not a package');
    var headerLength = view.getUint32(4, true);
    var header = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 8, headerLength)));
    var at = 8 + headerLength;
    return header.map(function (entry) {
      var file = { name: entry[0], bytes: new Uint8Array(buffer, at, entry[1]) };
      at += entry[1];
      return file;
    });
  }

  function withRetries(what, attempt) {
    var tries = 0;
    var once = function () {
      return attempt().catch(function (error) {
        tries += 1;
        if (tries >= 4) throw error;
        return new Promise(function (resolve) { setTimeout(resolve, 500 * tries); }).then(once);
      });
    };
    return once().catch(function (error) {
      console.warn('quilmore: could not fetch ' + what + ' (' + error.message + ')');
      return null;
    });
  }

  // [Section] The game's files

  var arriving = new Set();
  SITE.packages.slice(1).forEach(function (pack) { pack.files.forEach(function (name) { arriving.add(name); }); });
  SITE.levels.forEach(function (level) { arriving.add(level.name); });

  function store(files) {
    var FS = Module.FS;
    files.forEach(function (file) {
      FS.writeFile(ASSET_ROOT + '/' + file.name, file.bytes);
      arriving.delete(file.name);
    });
    if (Module.audio) Module.audio.filesArrived(files.map(function (file) { return file.name; }));
  }

  // The packages fetched only when the game first asks for one of their files: the game sees
  // those files as arriving from that moment until they are in.
  var onDemand = new Map();
  (SITE.onDemand || []).forEach(function (pack) {
    pack.files.forEach(function (name) { onDemand.set(name, pack); });
  });

  function fetchOnDemand(pack) {
    pack.files.forEach(function (name) { onDemand.delete(name); arriving.add(name); });
    withRetries(pack.url, function () { return fetchBytes(pack.url, pack.size); }).then(function (buffer) {
      if (!buffer) {
        pack.files.forEach(function (name) { arriving.delete(name); });
        return;
      }
      store(unpack(buffer));
      // Fetched before the service worker took the page over, it is kept once the worker runs.
      if ('serviceWorker' in navigator) {
        navigator.serviceWorker.ready.then(function (registration) {
          if (registration.active) registration.active.postMessage({ keep: pack.url });
        });
      }
    });
  }

  var assetsArriving = {
    has: function (name) {
      var pack = onDemand.get(name);
      if (pack) fetchOnDemand(pack);
      return arriving.has(name);
    },
  };

  function setBar(element, fraction) {
    element.querySelector('.fill').style.width = Math.round(fraction * 100) + '%';
  }

  var first = SITE.packages[0];
  var firstPackage = fetchBytes(first.url, first.size, function (fraction) { setBar(byId('loader'), fraction); });

  // The newest open level first, then the ones it opens, then the older ones.
  function levelOrder() {
    var newest = 1;
    try {
      newest = parseInt(localStorage.getItem(SITE.storePrefix + 'LevelnumberString'), 10) || 1;
    } catch (e) {}
    newest = Math.min(Math.max(newest, 1), SITE.levels.length);
    var order = [];
    for (var n = newest; n <= SITE.levels.length; n++) order.push(SITE.levels[n - 1]);
    for (var m = newest - 1; m >= 1; m--) order.push(SITE.levels[m - 1]);
    return order;
  }

  function fetchInBackground() {
    var queue = SITE.packages.slice(1).map(function (pack) {
      return function () {
        return withRetries(pack.url, function () { return fetchBytes(pack.url, pack.size); }).then(function (buffer) {
          if (buffer) store(unpack(buffer));
          else pack.files.forEach(function (name) { arriving.delete(name); });
        });
      };
    });
    levelOrder().forEach(function (level) {
      queue.push(function () {
        return withRetries(level.url, function () { return fetchBytes(level.url, level.size); }).then(function (buffer) {
          if (buffer) store([{ name: level.name, bytes: new Uint8Array(buffer) }]);
          else arriving.delete(level.name);
        });
      });
    });
    // A few fetches at a time, started in the order of the queue.
    var total = queue.length;
    var running = 0;
    var next = function () {
      while (running < FETCHES_AT_ONCE && queue.length) {
        running += 1;
        queue.shift()().then(function () {
          running -= 1;
          setBar(byId('waiting'), 1 - (queue.length + running) / total);
          next();
        });
      }
      if (running === 0 && !queue.length && allPicturesAt === null) {
        allPicturesAt = performance.now();
        byId('waiting').hidden = true;
      }
    };
    next();
  }

  // [Section] Sound toggle (the M key too), remembered

  var muted = false;
  try { muted = localStorage.getItem(MUTED_KEY) === '1'; } catch (e) {}

  function applyMuted() {
    var button = byId('sound');
    button.setAttribute('aria-pressed', muted ? 'true' : 'false');
    button.setAttribute('aria-label', muted ? 'Sound off' : 'Sound on');
    if (Module.audio) Module.audio.setMuted(muted);
  }

  function toggleSound() {
    muted = !muted;
    try { localStorage.setItem(MUTED_KEY, muted ? '1' : '0'); } catch (e) {}
    applyMuted();
  }

  byId('sound').addEventListener('click', toggleSound);
  window.addEventListener('keydown', function (event) {
    if ((event.key === 'm' || event.key === 'M') && !event.ctrlKey && !event.metaKey && !event.altKey) toggleSound();
  });

  // [Section] Keeping the page still: no context menu, selection, zoom or pull to refresh

  ['contextmenu', 'selectstart', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (event) { event.preventDefault(); });
  });
  document.addEventListener('touchmove', function (event) { if (event.cancelable) event.preventDefault(); }, { passive: false });

  // [Section] Frame intervals, for the figures

  var frameStamps = [];
  function recordFrame(now) {
    frameStamps.push(now);
    if (frameStamps.length > 1200) frameStamps.shift();
    requestAnimationFrame(recordFrame);
  }
  requestAnimationFrame(recordFrame);

  // [Section] The game's module

  window.Module = {
    assetRoot: ASSET_ROOT,
    assetsArriving: assetsArriving,
    // The game draws its house ads into the canvas, as on the desktop.
    houseAds: params.get('ads') === '1',
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    page: {
      showWaiting: function (waiting) { byId('waiting').hidden = !waiting; },
      // The rest of the game's files are fetched once the splash is up, so they never
      // hold it back.
      frameDrawn: function () {
        firstFrameAt = performance.now();
        byId('loader').classList.add('gone');
        fetchInBackground();
        if ('serviceWorker' in navigator) keepOffline();
      },
      // A shared result: the share sheet where the browser has one, else the clipboard.
      share: function (text) {
        var copy = function () {
          if (navigator.clipboard) {
            navigator.clipboard.writeText(text).catch(function (error) {
              console.warn('quilmore: could not copy the result (' + error.message + ')');
            });
          }
        };
        if (navigator.share) navigator.share({ text: text }).catch(copy);
        else copy();
      },
      gameEnded: function () {
        gameEnded = true;
        byId('ended').hidden = false;
      },
    },
    preRun: [function () {
      Module.addRunDependency('first-package');
      Module.addRunDependency('update-check');
      startChecked.then(function () { Module.removeRunDependency('update-check'); });
      firstPackage.then(function (buffer) {
        Module.FS.mkdir(ASSET_ROOT);
        store(unpack(buffer));
        Module.removeRunDependency('first-package');
      }, function (error) {
        console.error('quilmore: the game could not be loaded (' + error.message + ')');
        byId('loader').querySelector('p').textContent = 'Quilmore could not be loaded. Check the connection and reload.';
      });
    }],
    postRun: [function () {
      gameRunning = true;
      applyMuted();
    }],
  };
  byId('play-again').addEventListener('click', function () { location.reload(); });

  window.quilmore = Object.freeze({
    // The prefix of the game's keys in localStorage.
    storePrefix: SITE.storePrefix,
    // The simulator's dump event of what is on the screen now (null before the game runs).
    dump: function () {
      if (!gameRunning) return null;
      return JSON.parse(Module.UTF8ToString(Module._quilmore_dump()));
    },
    // Milliseconds from navigation to the first frame drawn, and until every level picture
    // was in (null until then).
    timings: function () {
      return { script: started, firstFrame: firstFrameAt, allPictures: allPicturesAt };
    },
    // Intervals between the last display refreshes, in milliseconds.
    frameIntervals: function () {
      var intervals = [];
      for (var i = 1; i < frameStamps.length; i++) intervals.push(frameStamps[i] - frameStamps[i - 1]);
      return intervals;
    },
    filesArriving: function () { return arriving.size; },
  });

  // [Section] Offline: the service worker keeps the build. Every start and every return to
  // the page asks for a newer one, which is kept whole beside the running one and takes over
  // at the next start.
  //
  // Chromium leaves a service worker's update pending for as long as the page's main thread
  // is kept busy, as the running game keeps it: the checks are made while the game stands
  // still, before its first frame and with its frames held on a return, for a few seconds
  // at most so a stalled network never holds the game.

  var CHECK_SECONDS = 4;

  function atMost(seconds, promise) {
    return Promise.race([promise, new Promise(function (resolve) { setTimeout(resolve, seconds * 1000); })]);
  }

  function lookForUpdate(registration) {
    // Not while a build is being installed: its check is under way.
    if (!registration.active || registration.installing) return Promise.resolve();
    return atMost(CHECK_SECONDS, registration.update().catch(function () {
      // offline: the build we have goes on
    }));
  }

  // A build fetched whole on an earlier visit takes over now, before the game starts: the
  // page starts again under it.
  function takeOver(registration) {
    navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
    registration.waiting.postMessage('take-over');
    return atMost(CHECK_SECONDS, new Promise(function () {}));
  }

  // Settles when the game may start.
  var startChecked = !('serviceWorker' in navigator) ? Promise.resolve(null)
    : navigator.serviceWorker.getRegistration().then(function (registration) {
      if (!registration) return null;
      if (registration.waiting && navigator.serviceWorker.controller) return takeOver(registration).then(function () { return registration; });
      return lookForUpdate(registration).then(function () { return registration; });
    }).catch(function () { return null; });

  // Once the game's first frame is up, so a first visit's download of the whole build never
  // competes with what the game needs first.
  function keepOffline() {
    startChecked.then(function (registration) {
      return registration || navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
    }).then(function (registration) {
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState !== 'visible' || gameEnded) return;
        Module.pauseMainLoop();
        lookForUpdate(registration).then(function () {
          if (!gameEnded) Module.resumeMainLoop();
        });
      });
    }, function (error) {
      console.warn('quilmore: no offline play (' + error.message + ')');
    });
  }
})();
