// Handing freed memory back to the system: blocks freed amid blocks still in use (as a
// closed window's memory lies among what the main window keeps) stay counted against the
// process until returnFreedMemory(); after it, their pages are no longer resident.
#include "platform/freed_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KOVA_OWN_ALLOCATOR 1 // a sanitizer's runtime allocates, not the C library
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                    \
    __has_feature(memory_sanitizer)
#define KOVA_OWN_ALLOCATOR 1
#endif
#endif

namespace {

// The whole pages inside a block, as a range of page-aligned addresses.
struct PageRange {
    uintptr_t first = 0;
    size_t pages = 0;
};

PageRange wholePages(const char* block, size_t size) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) & ~(page - 1);
    return {begin, end > begin ? (end - begin) / page : 0};
}

// How many of the pages are resident. `scratch` is allocated beforehand, so that the
// count itself takes no freed block back.
size_t residentPages(const std::vector<PageRange>& ranges, std::vector<unsigned char>& scratch) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t resident = 0;
    for (const PageRange& r : ranges) {
        if (r.pages == 0) continue;
        if (mincore(reinterpret_cast<void*>(r.first), r.pages * page, scratch.data()) != 0)
            continue; // no longer mapped: not resident either
        for (size_t i = 0; i < r.pages; ++i)
            resident += scratch[i] & 1;
    }
    return resident;
}

} // namespace

TEST(FreedMemory, FreedBlocksAmidBlocksInUseLeaveTheProcess) {
#if !defined(__GLIBC__) || defined(KOVA_OWN_ALLOCATOR)
    GTEST_SKIP() << "only the GNU C library's allocator keeps freed pages this way";
#else
    // 1 000 blocks of 16 KiB (under the size the allocator maps on its own), then a
    // block above all of them that stays: the freed blocks lie inside the heap, never at
    // its free end (which the allocator gives back by itself).
    constexpr size_t kBlocks = 1000;
    constexpr size_t kSize = 16 * 1024;
    std::vector<char*> blocks, kept;
    std::vector<PageRange> ranges;
    blocks.reserve(kBlocks);
    kept.reserve(kBlocks);
    ranges.reserve(kBlocks);
    std::vector<unsigned char> scratch(kSize / 4096 + 1);
    for (size_t i = 0; i < kBlocks; ++i) {
        char* b = static_cast<char*>(std::malloc(kSize));
        ASSERT_NE(b, nullptr);
        std::memset(b, 0x5A, kSize); // written: resident
        blocks.push_back(b);
        ranges.push_back(wholePages(b, kSize));
    }
    const char* highest = *std::max_element(blocks.begin(), blocks.end());
    while (kept.size() < kBlocks && (kept.empty() || kept.back() < highest))
        kept.push_back(static_cast<char*>(std::malloc(kSize))); // a hole's block stays too
    ASSERT_GT(kept.back(), highest);
    size_t pages = 0;
    for (const PageRange& r : ranges)
        pages += r.pages;
    ASSERT_GE(pages, kBlocks * 3); // at least 3 whole pages of 4 KiB in each block

    for (char* b : blocks)
        std::free(b);
    // Freed, but still the process's: the allocator keeps the pages for reuse.
    EXPECT_GE(residentPages(ranges, scratch), pages * 9 / 10);

    kova::platform::returnFreedMemory();
    EXPECT_LE(residentPages(ranges, scratch), pages / 10);

    for (char* k : kept)
        std::free(k);
#endif
}
