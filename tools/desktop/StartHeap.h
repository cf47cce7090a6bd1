// The heap the game grows into before its first frame, reserved at once in large pages.
#pragma once

// Before anything else in the program: the memory taken up to the first frame (the driver, the
// shader compiler, the pictures, the frame's buffers: some 26 MB at 768 x 1024, 36 MB at
// 1080 x 1920) otherwise faults in 4 KiB at a time, thousands of times at a microsecond or more
// each, and large blocks are mapped and unmapped again. Kept in one heap, shared by all threads,
// and asked for in 2 MiB pages, it faults in a few dozen times where the kernel grants such pages
// on request; elsewhere the blocks freed are still reused in place. The heap is not handed back
// while the game runs.
void reserveStartHeap();
