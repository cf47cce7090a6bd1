# The OpenGL ES 2.0 / WebGL 1 renderer, a library of its own so that headless builds need no GL.
add_library(engine_gles2 STATIC
  src/render/gles2/AtlasAllocator.cpp
  src/render/gles2/BackdropCache.cpp
  src/render/gles2/FrameDamage.cpp
  src/render/gles2/GlyphCache.cpp
  src/render/gles2/PictureDecoder.cpp
  src/render/gles2/PicturesAhead.cpp
  src/render/gles2/PictureShape.cpp
  src/render/gles2/Gles2Renderer.cpp
  src/render/gles2/PngWriter.cpp
  src/render/gles2/PixelCoverage.cpp
  src/render/gles2/ProgressShape.cpp
  src/render/gles2/QuadBatch.cpp
  src/render/gles2/TextureStore.cpp
)
target_include_directories(engine_gles2 PRIVATE src)
target_link_libraries(engine_gles2 PUBLIC engine quilmore_options)
if(NOT EMSCRIPTEN)
  find_library(GLESV2_LIBRARY GLESv2 REQUIRED)
  find_package(Threads REQUIRED)
  target_link_libraries(engine_gles2 PUBLIC ${GLESV2_LIBRARY} Threads::Threads)
endif()
