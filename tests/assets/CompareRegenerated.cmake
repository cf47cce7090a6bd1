# Regenerates a subset of the assets with one worker thread and fails unless every file
# matches the build's multi-threaded run byte for byte.
set(names
  Level_01.png Level_12.png Level_32.png 32Level_Object_04.png Level_Object_07.png
  Chapter_01.png Chapter_Box_010.png Hint_Numeric_012.png Night_Mode_Find_Background.png
  Raze-Vevedor.mp3 ho_bonus2.mp3 NFF-clock-tick.mp3 hiddenobjectfindgame.plist particle_star.png)
list(JOIN names "," only)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${GENERATOR} --out ${WORK_DIR} --jobs 1 --only ${only} ${ARGS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${result}")
endif()
foreach(name ${names})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ASSET_DIR}/${name} ${WORK_DIR}/${name}
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} came out different on a second run")
  endif()
endforeach()
list(LENGTH names count)
message(STATUS "${count} regenerated assets match")
