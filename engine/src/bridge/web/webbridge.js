// The page's stand-ins for Java classes: Module.javaClasses maps a class path to an object
// whose methods have the Java names and whose `signatures` lists each method's signature.
// A method missing from the object, or with another signature, is a failed lookup.
mergeInto(LibraryManager.library, {
  $QuilmoreJava: {
    find: function (classPath, method) {
      var classes = Module['javaClasses'] || {};
      var object = classes[UTF8ToString(classPath)];
      var name = UTF8ToString(method);
      if (!object || typeof object[name] !== 'function') return null;
      return { object: object, name: name };
    },
  },

  quilmore_java_has__deps: ['$QuilmoreJava'],
  quilmore_java_has: function (classPath, method, signature) {
    var found = QuilmoreJava.find(classPath, method);
    if (!found) return 0;
    var signatures = found.object.signatures || {};
    return signatures[found.name] === UTF8ToString(signature) ? 1 : 0;
  },

  quilmore_java_call_void__deps: ['$QuilmoreJava'],
  quilmore_java_call_void: function (classPath, method, args, count) {
    var found = QuilmoreJava.find(classPath, method);
    if (!found) return;
    var values = [];
    for (var i = 0; i < count; i++) values.push(HEAP32[(args >> 2) + i]);
    found.object[found.name].apply(found.object, values);
  },

  quilmore_java_call_string__deps: ['$QuilmoreJava', 'malloc'],
  quilmore_java_call_string: function (classPath, method) {
    var found = QuilmoreJava.find(classPath, method);
    if (!found) return 0;
    var answer = found.object[found.name]();
    if (answer === null || answer === undefined) return 0;
    var text = String(answer);
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
  },
});
