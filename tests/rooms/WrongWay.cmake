# Runs the room check on the small tree: it must fail and name exactly its two wrong includes.
execute_process(COMMAND ${PYTHON} ${CHECK} ${TREE} RESULT_VARIABLE code OUTPUT_VARIABLE out)
set(expected "engine/src/Core.cpp:3: engine/ includes state/GameState.h from state/
level/Play.cpp:3: level/ includes screens/LevelComplate.h from screens/
")
if(code EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with wrong-way includes")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "the check named\n${out}\ninstead of\n${expected}")
endif()
