# The desktop backends on SDL2: the window with its OpenGL ES 2 context and input, and sound
# through SDL2_mixer. A library of its own, so the headless builds (simulator, game tests)
# need no SDL.
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)

add_library(engine_sdl2 STATIC
  src/audio/sdl2/MixerLibrary.cpp
  src/audio/sdl2/SdlAudioBackend.cpp
  src/platform/sdl2/BackBufferAge.cpp
  src/platform/sdl2/Sdl2Platform.cpp
)
target_include_directories(engine_sdl2 PRIVATE src)
# The mixer is loaded when sound opens (after the first frame), not linked: only its header.
target_include_directories(engine_sdl2 PRIVATE $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(engine_sdl2 PUBLIC engine SDL2::SDL2 engine_gles2 quilmore_options ${CMAKE_DL_LIBS})
