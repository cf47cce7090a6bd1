#include "tools/desktop/StartHeap.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr std::uintptr_t kLargePage = 2u << 20;
// Blocks below this stay in the heap instead of each in a mapping of its own (glibc's largest).
constexpr int kHeapBlockLimit = 32 << 20;
constexpr std::size_t kPiece = 30u << 20;
constexpr int kPieces = 2;

void adviseLargePages(char* from, char* to) {
    const auto start = (reinterpret_cast<std::uintptr_t>(from) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(to) & ~(kLargePage - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace

void reserveStartHeap() {
#if defined(__GLIBC__)
    // Large blocks come from the heap, the heap is not handed back as they are freed, and the
    // threads that decode pictures use it too rather than heaps of their own.
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, 2 * kHeapBlockLimit);
    mallopt(M_ARENA_MAX, 1);
    char* pieces[kPieces] = {};
    for (char*& piece : pieces) piece = static_cast<char*>(std::malloc(kPiece));
    // Pieces side by side in the heap are advised as one, so no page is lost at their seam.
    bool adjoining = true;
    for (int i = 0; i < kPieces; ++i) {
        adjoining = adjoining && pieces[i] && (i == 0 || std::size_t(pieces[i] - pieces[i - 1]) - kPiece <= 64);
    }
    if (adjoining) {
        adviseLargePages(pieces[0], pieces[kPieces - 1] + kPiece);
    } else {
        for (char* piece : pieces) {
            if (piece) adviseLargePages(piece, piece + kPiece);
        }
    }
    for (char* piece : pieces) std::free(piece);
#endif
}
