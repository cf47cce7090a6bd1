# A command line the generator cannot run says why on standard error and exits with 1, before
# it writes anything; --help prints the usage and exits with 0.
function(expect_refusal expected)
  execute_process(COMMAND ${GENERATOR} ${ARGN}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 1)
    message(FATAL_ERROR "'${ARGN}' ended with ${result} (not 1):\n${errors}")
  endif()
  string(FIND "${errors}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${ARGN}': expected \"${expected}\" in:\n${errors}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
expect_refusal("assetgen: --out is required")
expect_refusal("assetgen: --out needs a value" --out)
expect_refusal("assetgen: --only needs a value" --out ${WORK_DIR} --only)
expect_refusal("assetgen: unknown argument --bogus" --out ${WORK_DIR} --bogus)
expect_refusal("assetgen: not an asset: Nope.png" --out ${WORK_DIR} --only Title.png,Nope.png)
if(EXISTS ${WORK_DIR})
  message(FATAL_ERROR "a refused command line left ${WORK_DIR} behind")
endif()

execute_process(COMMAND ${GENERATOR} --help RESULT_VARIABLE result OUTPUT_VARIABLE usage ERROR_QUIET)
if(NOT result EQUAL 0 OR NOT usage MATCHES "^Usage: quilmore-assetgen --out DIR")
  message(FATAL_ERROR "--help ended with ${result} and printed:\n${usage}")
endif()
