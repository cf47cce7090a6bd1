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

  // A string the C++ side frees.
  $quilmoreStoreString__deps: ['malloc'],
  $quilmoreStoreString: function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },

  quilmore_store_keys__deps: ['$QuilmoreStore', '$quilmoreStoreString'],
  quilmore_store_keys: function (prefix) {
    var head = UTF8ToString(prefix);
    var names = [];
    try {
      var storage = window.localStorage;
      for (var i = 0; i < storage.length; i++) {
        var key = storage.key(i);
        // A name with a line break is none of the game's.
        if (key !== null && key.indexOf(head) === 0 && key.indexOf('\n') < 0) names.push(key.substring(head.length));
      }
    } catch (e) {
      QuilmoreStore.warnOnce('cannot be read', e);
      return 0;
    }
    return quilmoreStoreString(names.join('\n'));
  },

  quilmore_store_get__deps: ['$QuilmoreStore', '$quilmoreStoreString'],
  quilmore_store_get: function (key) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      return value === null ? 0 : quilmoreStoreString(value);
    } catch (e) {
      QuilmoreStore.warnOnce('cannot be read', e);
      return 0;
    }
  },

  quilmore_store_set__deps: ['$QuilmoreStore'],
  quilmore_store_set: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      QuilmoreStore.keep();
      return 1;
    } catch (e) {
      QuilmoreStore.warnOnce('cannot be written', e);
      return 0;
    }
  },

  quilmore_store_remove__deps: ['$QuilmoreStore'],
  quilmore_store_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
      return 1;
    } catch (e) {
      QuilmoreStore.warnOnce('cannot be written', e);
      return 0;
    }
  },
});
