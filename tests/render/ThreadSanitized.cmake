# The picture-upload tests (the decoders' worker threads, and the one decoding ahead, against the
# frame's uploads, scene changes and context loss) built with the thread sanitizer, in a build of
# their own (-DQUILMORE_TSAN=ON): it cannot share one with the address sanitizer.
find_package(GTest REQUIRED)
find_package(SDL2 REQUIRED)
set(render_tests_dir ${PROJECT_SOURCE_DIR}/tests/render)
add_executable(picture_upload_tsan_tests ${render_tests_dir}/PictureUploadTest.cpp
  ${render_tests_dir}/PicturesAheadTest.cpp ${render_tests_dir}/GlContext.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/services_Fixture.cpp)
target_include_directories(picture_upload_tsan_tests PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests/engine
  ${PROJECT_SOURCE_DIR}/engine/src)
target_link_libraries(picture_upload_tsan_tests PRIVATE engine_gles2 SDL2::SDL2 GTest::gtest_main)
# One test of them all. Mesa's software renderer draws on the calling thread
# (LP_NUM_THREADS=0): built without the sanitizer, its own worker threads hand work over in ways
# the sanitizer cannot see and would report, while the threads under test are the decoders'.
add_test(NAME PictureUpload.ThreadSanitized COMMAND picture_upload_tsan_tests)
set_tests_properties(PictureUpload.ThreadSanitized PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;LP_NUM_THREADS=0;TSAN_OPTIONS=halt_on_error=1")
