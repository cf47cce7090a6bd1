// localStorage for the settings store. A storage that is missing, full or refuses access
// (private mode, blocked storage) is said once in the console; the game plays on.
mergeInto(LibraryManager.library, {
  $QuilmoreStore: {
    warned: false,
    askedToKeep: false,
    warnOnce: function (what, error) {
      if (QuilmoreStore.warned) return;
      QuilmoreStore.warned = true;
      console.warn('quilmore: browser storage ' + what + ' (' + error + '); progress is kept for this visit only');
    },
    // Asks the browser not to clear the saved progress under storage pressure.
    keep: function () {
      if (QuilmoreStore.askedToKeep) return;
      QuilmoreStore.askedToKeep = true;
      try {
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
      } catch (e) {}
    },
  },

  quilmore_store_load__deps: ['$QuilmoreStore', 'malloc'],
  quilmore_store_load: function (prefix) {
    var head = UTF8ToString(prefix);
    var text = '';
    try {
      var storage = window.localStorage;
      for (var i = 0; i < storage.length; i++) {
        var key = storage.key(i);
        if (key !== null && key.indexOf(head) === 0) text += key.substring(head.length) + '=' + storage.getItem(key) + '\n';
      }
    } catch (e) {
      QuilmoreStore.warnOnce('cannot be read', e);
      return 0;
    }
    var size = lengthBytesUTF8(text) + 1;
    var lines = _malloc(size);
    stringToUTF8(text, lines, size);
    return lines;
  },

  quilmore_store_save__deps: ['$QuilmoreStore'],
  quilmore_store_save: function (prefix, lines) {
    var head = UTF8ToString(prefix);
    try {
      var storage = window.localStorage;
      var wanted = {};
      UTF8ToString(lines).split('\n').forEach(function (line) {
        var equals = line.indexOf('=');
        if (equals > 0) wanted[head + line.substring(0, equals)] = line.substring(equals + 1);
      });
      for (var key in wanted) storage.setItem(key, wanted[key]);
      for (var i = storage.length - 1; i >= 0; i--) {
        var old = storage.key(i);
        if (old !== null && old.indexOf(head) === 0 && !(old in wanted)) storage.removeItem(old);
      }
      QuilmoreStore.keep();
      return 1;
    } catch (e) {
      QuilmoreStore.warnOnce('cannot be written', e);
      return 0;
    }
  },
});
