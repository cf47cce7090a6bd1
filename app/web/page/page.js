// The page around the game: fetches the game's files (the first package before the game
// starts, the rest in the background in the order a player needs them), tells the game
// whether to show its house ads (?ads=1), offers a sound toggle and window.quilmore for tests
// and bug reports, keeps the page still while it is played, and keeps the build for offline
// play, taking a new one at the next start. When it cannot fetch or draw what the game needs
// it says so, and tries again once it can.
(function () {
  'use strict';

  // Filled in when the site is built: the packages with their files, and the level pictures.
  var SITE = @SITE@;

  var MUTED_KEY = 'quilmore-page.muted';
  var FETCHES_AT_ONCE = 3;
  // A file given up for now is tried again when the browser is back online, and after a wait
  // that doubles from the first to the longest.
  var RETRY_FIRST_MS = 2000;
  var RETRY_LONGEST_MS = 30000;
  var params = new URLSearchParams(location.search);
  var started = performance.now();
  var firstFrameAt = null;
  var allPicturesAt = null;
  var gameRunning = false;
  var gameEnded = false;
  var cannotDraw = false;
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

  // Up to tries attempts, a little apart; resolves with the result or null.
  function withRetries(what, attempt, tries) {
    var tried = 0;
    var once = function () {
      return attempt().catch(function (error) {
        tried += 1;
        if (tried >= tries) throw error;
        return new Promise(function (resolve) { setTimeout(resolve, 500 * tried); }).then(once);
      });
    };
    return once().catch(function (error) {
      console.warn('quilmore: could not fetch ' + what + ' (' + error.message + ')');
      return null;
    });
  }

  // [Section] What the page says when the game cannot load or draw, in the loader's place

  var troubleRetries = [];

  function showTrouble(what, advice, canRetry) {
    var loader = byId('loader');
    loader.classList.remove('gone');
    loader.classList.add('trouble');
    byId('trouble-what').textContent = what;
    byId('trouble-advice').textContent = advice;
    byId('retry').hidden = !canRetry;
    byId('sound').hidden = true;
  }

  function hideTrouble() {
    byId('loader').classList.remove('trouble');
    byId('sound').hidden = false;
  }

  // A file the game cannot start without did not come: the player is told, and it is fetched
  // again by the Retry button or as soon as the browser is back online.
  function loadFailed(what, error, retry) {
    console.warn('quilmore: could not load ' + what + ' (' + error.message + ')');
    troubleRetries.push(retry);
    showTrouble('Quilmore could not be loaded.', 'Check the connection, then try again.', true);
  }

  function retryLoading() {
    if (!troubleRetries.length) return;
    var retries = troubleRetries;
    troubleRetries = [];
    hideTrouble();
    retries.forEach(function (retry) { retry(); });
  }

  byId('retry').addEventListener('click', retryLoading);
  window.addEventListener('online', retryLoading);

  // Settles once attempt() has succeeded, however many retries that takes.
  function untilLoaded(what, attempt) {
    return new Promise(function (resolve) {
      var once = function () {
        attempt().then(resolve, function (error) { loadFailed(what, error, once); });
      };
      once();
    });
  }

  // [Section] The game's files

  var arriving = new Set();
  SITE.packages.slice(1).forEach(function (pack) { pack.files.forEach(function (name) { arriving.add(name); }); });
  SITE.levels.forEach(function (level) { arriving.add(level.name); });

  function store(files) {
    files.forEach(function (file) {
      Module.assetFiles.set(file.name, file.bytes);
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
  var firstPackage = untilLoaded(first.url, function () {
    return fetchBytes(first.url, first.size, function (fraction) { setBar(byId('loader'), fraction); }).then(unpack);
  });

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

  // The rest, a few fetches at a time in the order of the queue. A file that cannot be fetched
  // stays on its way, so what needs it waits for it (the game's wait says a connection is
  // needed), and is tried again later.
  var queue = [];
  var running = 0;
  var total = 0;
  var failing = new Set();
  var givenUp = [];
  var retryTimer = null;
  var retryDelay = RETRY_FIRST_MS;
  var waitingShown = false;

  function fileJob(url, size, take, files) {
    var job = {
      tries: 4,
      run: function () {
        var tries = job.tries;
        job.tries = 1;
        return withRetries(url, function () { return fetchBytes(url, size); }, tries).then(function (buffer) {
          if (!buffer) return false;
          return Promise.resolve(buffer).then(take).catch(function (error) {
            // Damaged on the way: what needed it makes do without it.
            console.warn('quilmore: ' + url + ' is damaged (' + error.message + ')');
            files.forEach(function (name) { arriving.delete(name); });
          }).then(function () { return true; });
        });
      },
    };
    return job;
  }

  function showConnectionNeeded() {
    byId('connection-needed').hidden = !(waitingShown && failing.size > 0);
  }

  function runJob(job) {
    running += 1;
    job.run().then(function (arrived) {
      running -= 1;
      if (arrived) {
        failing.delete(job);
      } else {
        failing.add(job);
        givenUp.push(job);
        retryLater();
      }
      showConnectionNeeded();
      setBar(byId('waiting'), 1 - (queue.length + running + failing.size) / total);
      startFetches();
    });
  }

  function startFetches() {
    while (running < FETCHES_AT_ONCE && queue.length) runJob(queue.shift());
    if (running === 0 && !queue.length && !failing.size && allPicturesAt === null) {
      allPicturesAt = performance.now();
      byId('waiting').hidden = true;
    }
  }

  // The files given up for now go first, once more.
  function retryGivenUp() {
    clearTimeout(retryTimer);
    retryTimer = null;
    queue = givenUp.concat(queue);
    givenUp = [];
    startFetches();
  }

  function retryLater() {
    if (retryTimer !== null) return;
    retryTimer = setTimeout(retryGivenUp, retryDelay);
    retryDelay = Math.min(retryDelay * 2, RETRY_LONGEST_MS);
  }

  window.addEventListener('online', function () {
    retryDelay = RETRY_FIRST_MS;
    if (givenUp.length) retryGivenUp();
  });

  function fetchInBackground() {
    queue.push(deferredJob());
    SITE.packages.slice(1).forEach(function (pack) {
      queue.push(fileJob(pack.url, pack.size, function (buffer) { storeOnceWhole(unpack(buffer)); }, pack.files));
    });
    levelOrder().forEach(function (level) {
      queue.push(fileJob(level.url, level.size, function (buffer) {
        storeOnceWhole([{ name: level.name, bytes: new Uint8Array(buffer) }]);
      }, [level.name]));
    });
    total = queue.length;
    startFetches();
  }

  // [Section] The program's second part: what only runs after the first frame
  // (tools/web/split_program.py), fetched first once that frame is up. The files fetched
  // meanwhile are handed to the game once it is in, so the splash holds at its first frame
  // until then. Should the game call into it before, it is fetched there and then,
  // synchronously.

  var DEFERRED = 'quilmore.deferred.wasm';
  var deferredModule = null;
  var programWhole = false;
  var storedOnceWhole = [];

  function takeDeferred(module, imports) {
    deferredModule = module;
    if (programWhole) return;
    new WebAssembly.Instance(module, imports);
    programWhole = true;
    storedOnceWhole.forEach(store);
    storedOnceWhole = [];
  }

  function storeOnceWhole(files) {
    if (programWhole) store(files);
    else storedOnceWhole.push(files);
  }

  function deferredJob() {
    return fileJob(DEFERRED, 0, function (buffer) {
      return WebAssembly.compile(buffer).then(function (module) {
        takeDeferred(module, { primary: Module.asm });
      });
    }, []);
  }

  function loadDeferredNow(file, imports) {
    if (programWhole) return;
    if (!deferredModule) {
      var request = new XMLHttpRequest();
      request.open('GET', DEFERRED, false);
      request.overrideMimeType('text/plain; charset=x-user-defined');
      request.send(null);
      if (request.status !== 200) throw new Error(DEFERRED + ': ' + request.status);
      var text = request.responseText;
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
      deferredModule = new WebAssembly.Module(bytes);
    }
    takeDeferred(deferredModule, imports);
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
    // The game's files as they arrive, by name: the game reads them from here.
    assetFiles: new Map(),
    assetsArriving: assetsArriving,
    // The game draws its house ads into the canvas, as on the desktop.
    houseAds: params.get('ads') === '1',
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    page: {
      showWaiting: function (waiting) {
        waitingShown = waiting;
        byId('waiting').hidden = !waiting;
        showConnectionNeeded();
      },
      // The rest of the game's files are fetched once the splash is up, so they never
      // hold it back.
      frameDrawn: function () {
        firstFrameAt = performance.now();
        if (cannotDraw) return;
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
      cannotDraw: function () {
        cannotDraw = true;
        showTrouble('Quilmore cannot draw in this browser.',
          'It needs WebGL: turn on hardware acceleration in the browser\'s settings, or try another browser.', false);
      },
      gameEnded: function () {
        gameEnded = true;
        byId('ended').hidden = false;
      },
    },
    loadSplitModule: loadDeferredNow,
    // The program is fetched and compiled here, so a failed fetch can be tried again.
    instantiateWasm: function (imports, receiveInstance) {
      untilLoaded('quilmore.wasm', function () {
        return fetch('quilmore.wasm', { credentials: 'same-origin' }).then(function (response) {
          if (!response.ok) throw new Error('quilmore.wasm: ' + response.status);
          // Streaming compiles only what comes as application/wasm; hosts that send another type
          // get the program compiled once it is all in.
          var type = response.headers.get('Content-Type') || '';
          if (WebAssembly.instantiateStreaming && type.split(';')[0].trim() === 'application/wasm') {
            return WebAssembly.instantiateStreaming(response, imports);
          }
          return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
        });
      }).then(function (result) { receiveInstance(result.instance, result.module); });
      return {};
    },
    preRun: [function () {
      Module.addRunDependency('first-package');
      Module.addRunDependency('update-check');
      startChecked.then(function () { Module.removeRunDependency('update-check'); });
      firstPackage.then(function (files) {
        store(files);
        Module.removeRunDependency('first-package');
      });
    }],
    postRun: [function () {
      gameRunning = true;
      applyMuted();
    }],
  };
  byId('play-again').addEventListener('click', function () { location.reload(); });

  // The program's script, tried again in a new element when it did not come.
  function watchProgramScript(script) {
    script.addEventListener('error', function () {
      loadFailed('quilmore.js', new Error('not fetched'), function () {
        var again = document.createElement('script');
        again.src = script.getAttribute('src');
        watchProgramScript(again);
        document.head.appendChild(again);
      });
    });
  }
  watchProgramScript(document.querySelector('script[src$="quilmore.js"]'));

  window.quilmore = Object.freeze({
    // The prefix of the game's keys in localStorage.
    storePrefix: SITE.storePrefix,
    // The simulator's dump event of what is on the screen now (null before the game runs whole).
    dump: function () {
      if (!gameRunning || !programWhole) return null;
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

  // [Section] Offline: the service worker keeps the build. The game starts at once from what
  // is kept; once its first frame is up the page asks for a newer build, which the worker
  // fetches whole beside the running one and which takes over at the next start.

  // Chromium starts a new build's worker only when the page's main thread has a moment, which
  // the running game may never leave it: a look that has not settled after a moment holds the
  // game's frames (the picture stays) until it has, for a few seconds at most. A look that
  // finds nothing new settles at once and holds nothing.
  var LOOK_ALONE_MS = 1000;
  var HOLD_AT_MOST_MS = 4000;

  function lookForUpdate(registration) {
    // Not while a build is being installed: its check is under way.
    if (!registration.active || registration.installing) return;
    var settled = false;
    var held = false;
    var settle = function () {
      settled = true;
      if (held && !gameEnded) Module.resumeMainLoop();
      held = false;
    };
    registration.update().then(settle, settle);
    setTimeout(function () {
      if (settled || gameEnded) return;
      held = true;
      Module.pauseMainLoop();
      setTimeout(settle, HOLD_AT_MOST_MS);
    }, LOOK_ALONE_MS);
  }

  // A build fetched whole on an earlier visit takes over now, before the game starts: the
  // page starts again under it, from the cache. (A new tab gets it without this: the worker
  // of the old build has nothing left to serve.)
  function takeOver(registration) {
    navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
    registration.waiting.postMessage('take-over');
    // Should the new build not take over, the one running starts after a while.
    return new Promise(function (resolve) { setTimeout(resolve, 4000); }).then(function () { return registration; });
  }

  // Settles when the game may start: at once, unless a new build waits to take over.
  var startChecked = !('serviceWorker' in navigator) ? Promise.resolve(null)
    : navigator.serviceWorker.getRegistration().then(function (registration) {
      if (registration && registration.waiting && navigator.serviceWorker.controller) return takeOver(registration);
      return registration || null;
    }).catch(function () { return null; });

  // Once the game's first frame is up, so neither a first visit's download of the whole build
  // nor a look for a new one competes with what the game needs first.
  function keepOffline() {
    startChecked.then(function (registration) {
      if (registration) {
        lookForUpdate(registration);
        return registration;
      }
      return navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
    }).then(function (registration) {
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'visible' && !gameEnded) lookForUpdate(registration);
      });
    }, function (error) {
      console.warn('quilmore: no offline play (' + error.message + ')');
    });
  }
})();
