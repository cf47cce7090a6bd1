# The browser backends, built only by Emscripten: the platform, Web Audio and localStorage,
# each with the JavaScript it runs in the page.
add_library(engine_web STATIC
  src/platform/web/WebPlatform.cpp
  src/platform/web/WebCanvas.cpp
  src/platform/web/WebPage.cpp
  src/platform/web/WebAssets.cpp
  src/audio/webaudio/WebAudioBackend.cpp
  src/store/local/LocalStorageSettingsBackend.cpp
)
target_include_directories(engine_web PRIVATE src)
target_link_libraries(engine_web PUBLIC engine engine_gles2 quilmore_options)
set(engine_web_libraries
  src/platform/web/web_page.js
  src/audio/webaudio/webaudio.js
  src/store/local/localstorage.js)
foreach(library IN LISTS engine_web_libraries)
  target_link_options(engine_web INTERFACE "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/${library}")
  set_property(TARGET engine_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${library})
endforeach()
