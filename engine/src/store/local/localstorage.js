// localStorage for the settings store. A storage that is missing, full or refuses access
// (private mode, blocked storage) is said once in the console; the game plays on.
mergeInto(LibraryManager.library, {
  $EngineStore: {
    warned: false,
    askedToKeep: false,
    warnOnce: function (what, error) {
      if (EngineStore.warned) return;
      EngineStore.warned = true;
      console.warn('browser storage ' + what + ' (' + error + '); progress is kept for this visit only');
    },
    // Asks the browser not to clear the saved progress under storage pressure.
    keep: function () {
      if (EngineStore.askedToKeep) return;
      EngineStore.askedToKeep = true;
      try {
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
      } catch (e) {}
    },
  },

  // A string the C++ side frees.
  $engineStoreString__deps: ['malloc'],
  $engineStoreString: function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },

  engine_store_keys__deps: ['$EngineStore', '$engineStoreString'],
  engine_store_keys: function (prefix) {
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
      EngineStore.warnOnce('cannot be read', e);
      return 0;
    }
    return engineStoreString(names.join('\n'));
  },

  engine_store_get__deps: ['$EngineStore', '$engineStoreString'],
  engine_store_get: function (key) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      return value === null ? 0 : engineStoreString(value);
    } catch (e) {
      EngineStore.warnOnce('cannot be read', e);
      return 0;
    }
  },

  engine_store_set__deps: ['$EngineStore'],
  engine_store_set: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      EngineStore.keep();
      return 1;
    } catch (e) {
      EngineStore.warnOnce('cannot be written', e);
      return 0;
    }
  },

  engine_store_remove__deps: ['$EngineStore'],
  engine_store_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
      return 1;
    } catch (e) {
      EngineStore.warnOnce('cannot be written', e);
      return 0;
    }
  },

  // Calls changed (a C function of no arguments) whenever another tab of the same site
  // changes or clears an entry under the prefix; a tab never hears its own writes.
  engine_store_watch__deps: ['$getWasmTableEntry'],
  engine_store_watch: function (prefix, changed) {
    var head = UTF8ToString(prefix);
    window.addEventListener('storage', function (event) {
      if (event.key === null || event.key.indexOf(head) === 0) getWasmTableEntry(changed)();
    });
  },
});
