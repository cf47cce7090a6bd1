# 32-bit ARM Linux with hardware floating point (the processor of phones' armeabi-v7a).
set(CMAKE_SYSTEM_PROCESSOR arm)
set(QUILMORE_CROSS_TRIPLE arm-linux-gnueabihf)
set(QUILMORE_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
