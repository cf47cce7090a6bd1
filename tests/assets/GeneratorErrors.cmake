# A file the generator cannot finish is reported with its name and fails the run, whichever
# worker thread meets it: a write that fails on close, a rename onto a folder, a font that
# cannot be read.
function(expect_failure what)
  execute_process(COMMAND ${GENERATOR} --jobs 2 ${ARGN}
    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(result EQUAL 0)
    message(FATAL_ERROR "the generator succeeded although ${what}")
  endif()
  if(NOT result EQUAL 1)
    message(FATAL_ERROR "the generator ended with ${result} (not 1) when ${what}:\n${errors}")
  endif()
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

function(expect_message errors expected)
  string(FIND "${errors}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${expected}\" in:\n${errors}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/full ${WORK_DIR}/taken/Title.png/inside)

file(CREATE_LINK /dev/full ${WORK_DIR}/full/Title.png.tmp SYMBOLIC)
expect_failure("the disk is full" --out ${WORK_DIR}/full --only Title.png,Frame.png ${ARGS})
expect_message("${errors}" "Title.png: cannot write")

expect_failure("a folder is in the way" --out ${WORK_DIR}/taken --only Title.png,Frame.png ${ARGS})
expect_message("${errors}" "Title.png: cannot rename")
if(EXISTS ${WORK_DIR}/taken/Title.png.tmp)
  message(FATAL_ERROR "the half-written Title.png.tmp was left behind")
endif()

expect_failure("the game font is missing" --out ${WORK_DIR}/fonts --only arial.ttf,Frame.png ${ARGS}
  --game-font ${WORK_DIR}/missing.ttf)
expect_message("${errors}" "arial.ttf: cannot read")
