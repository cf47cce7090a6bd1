# What Debian's cross compilers share: the compiler of QUILMORE_CROSS_TRIPLE, the target's own
# libraries only, and its programs run under qemu's user-mode emulator QUILMORE_CROSS_QEMU with
# the target's C library (no binfmt needed). Included by one toolchain file per processor.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${QUILMORE_CROSS_TRIPLE}-gcc-12)
set(CMAKE_CXX_COMPILER ${QUILMORE_CROSS_TRIPLE}-g++-12)
set(CMAKE_FIND_ROOT_PATH /usr/${QUILMORE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${QUILMORE_CROSS_QEMU} -L /usr/${QUILMORE_CROSS_TRIPLE})
# The target's Debian libraries for the window program (tools/scripts/target-libraries.sh), when
# given: found beside the cross compiler's own, their headers searched after its own.
if(QUILMORE_CROSS_LIBRARIES)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QUILMORE_CROSS_LIBRARIES})
  set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${QUILMORE_CROSS_LIBRARIES}/usr/include
    ${QUILMORE_CROSS_LIBRARIES}/usr/include/${QUILMORE_CROSS_TRIPLE})
  set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${CMAKE_C_STANDARD_INCLUDE_DIRECTORIES})
endif()
