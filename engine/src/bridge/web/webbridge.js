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

  quilmore_java_call__deps: ['$QuilmoreJava', 'malloc'],
  quilmore_java_call: function (classPath, method, argumentsJson) {
    var found = QuilmoreJava.find(classPath, method);
    if (!found) return 0;
    var answer;
    try {
      answer = found.object[found.name].apply(found.object, JSON.parse(UTF8ToString(argumentsJson)));
    } catch (e) {
      // As a Java exception would: the call fails, the game goes on.
      console.warn('quilmore: ' + found.name + ' failed (' + e + ')');
      return 0;
    }
    if (answer === null || answer === undefined) return 0;
    var text = String(answer);
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
  },
});
