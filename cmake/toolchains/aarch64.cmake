# 64-bit ARM Linux (the processor of phones' arm64-v8a).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(QUILMORE_CROSS_TRIPLE aarch64-linux-gnu)
set(QUILMORE_CROSS_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
