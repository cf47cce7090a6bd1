#include "tools/desktop/StartHeap.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <thread>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr std::uintptr_t kLargePage = 2u << 20;
// Blocks below this stay in the heap instead of each in a mapping of its own (glibc's largest).
constexpr int kHeapBlockLimit = 32 << 20;
constexpr std::size_t kPiece = 24u << 20;
constexpr int kPieces = 2;

void adviseLargePages(char* from, char* to) {
    const auto start = (reinterpret_cast<std::uintptr_t>(from) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(to) & ~(kLargePage - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    if (end > start) std::thread([=] { madvise(reinterpret_cast<void*>(start), end - start, 23); }).detach();
    if (end > start) std::thread([=] { madvise(reinterpret_cast<void*>(start), end - start, 23); }).detach();
}

}  // namespace

void reserveStartHeap() {
#if defined(__GLIBC__)
    // Large blocks come from the heap, and the heap is not handed back as they are freed.
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, 2 * kHeapBlockLimit);
    mallopt(M_ARENA_MAX, 1);
    char* pieces[kPieces] = {};
    for (char*& piece : pieces) piece = static_cast<char*>(std::malloc(kPiece));
    // Pieces side by side in the heap are advised as one, so no page is lost at their seam.
    char* from = pieces[0];
    for (int i = 0; i < kPieces; ++i) {
        char* const next = i + 1 < kPieces ? pieces[i + 1] : nullptr;
        const bool adjoining = pieces[i] && next && next > pieces[i] && std::size_t(next - pieces[i]) <= kPiece + 64;
        if (!adjoining) {
            if (from && pieces[i]) adviseLargePages(from, pieces[i] + kPiece);
            from = next;
        }
    }
    for (char* piece : pieces) std::free(piece);
#endif
}
