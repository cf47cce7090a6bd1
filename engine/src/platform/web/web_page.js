// The browser platform's side in the page. The page script (Module.page) answers what only
// it knows: the files it has received (Module.assetFiles, name to bytes), which are still on
// their way, whether its address asks for ads, and how it shows waiting and the end.
mergeInto(LibraryManager.library, {
  engine_page_asset_size: function (name) {
    var bytes = Module['assetFiles'].get(UTF8ToString(name));
    return bytes ? bytes.length : -1;
  },
  engine_page_asset_copy: function (name, into, length) {
    HEAPU8.set(Module['assetFiles'].get(UTF8ToString(name)).subarray(0, length), into);
  },
  engine_page_is_arriving: function (name) {
    var arriving = Module['assetsArriving'];
    return arriving && arriving.has(UTF8ToString(name)) ? 1 : 0;
  },
  engine_page_show_waiting: function (waiting) {
    var page = Module['page'];
    if (page && page.showWaiting) page.showWaiting(waiting !== 0);
  },
  engine_page_keep_touches: function (selector) {
    // Touches on the canvas are the game's: no scrolling, zooming or mouse events made up
    // from them. A touch the browser already scrolls with cannot be cancelled; it is left be.
    var canvas = document.querySelector(UTF8ToString(selector));
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
      canvas.addEventListener(type, function (event) {
        if (event.cancelable) event.preventDefault();
      }, { passive: false });
    });
  },
  engine_page_install_back: function () {
    // Our own entry: the browser's back pops it, the game sees its back key, and the
    // entry is put back so the next back does the same.
    history.pushState({ gameBack: true }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ gameBack: true }, '');
      Module['_engine_web_back']();
    });
  },
  engine_page_frame_drawn: function () {
    var page = Module['page'];
    if (page && page.frameDrawn) page.frameDrawn();
    // Sound starts once the first frame is shown, so making its context never holds it back.
    var audio = Module['audio'];
    if (audio && audio.open) setTimeout(audio.open, 0);
  },
  engine_page_cannot_draw: function () {
    var page = Module['page'];
    if (page && page.cannotDraw) page.cannotDraw();
  },
  engine_page_console: function (priority, text) {
    var line = UTF8ToString(text);
    if (priority >= 3) console.error(line);
    else if (priority === 2) console.warn(line);
    else console.log(line);
  },
  engine_page_ads_shown: function () {
    return Module['houseAds'] ? 1 : 0;
  },
  engine_page_game_ended: function () {
    var page = Module['page'];
    if (page && page.gameEnded) page.gameEnded();
  },
});
