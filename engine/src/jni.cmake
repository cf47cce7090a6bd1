# The JNI backend of the Java bridge: a library of its own, so that only what runs on a VM links it.
add_library(engine_jni STATIC
  src/bridge/jni/JniJavaBackend.cpp
  src/bridge/jni/JniSignature.cpp
  src/bridge/jni/JniStrings.cpp
)
target_include_directories(engine_jni PRIVATE src)
target_link_libraries(engine_jni PUBLIC engine JNI::JNI quilmore_options)
