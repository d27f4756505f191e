/*
 * Checks how pixel blocks are obtained and given back: blocks of at least kLarge are mapped
 * separately, ones released inside a Drawing are kept for reuse, and parts of a live block can be
 * handed back early. The cases judge this by how far heldBytes has moved from a baseline the
 * fixture takes, or by asking the kernel which pages are resident. Frame steps are called by hand,
 * since they are what ends the life of a kept block.
 */
#include "platform/sdl/pixel_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace tn {
namespace {

constexpr size_t kLarge = PixelMemory::kLarge;

// Starts each case with nothing kept from an earlier one.
class PixelMemoryTest : public ::testing::Test {
protected:
    PixelMemoryTest() {
        // A block released in a drawing outlasts the first nextFrame and goes at the second, so
        // two steps come before the baseline is read.
        PixelMemory::install();
        PixelMemory::nextFrame();
        PixelMemory::nextFrame();
        before = PixelMemory::heldBytes();
    }
    // Unsigned: were heldBytes to fall below the baseline, the result would wrap to a huge number
    // and the checks for 0 would fail.
    uint64_t grown() const { return PixelMemory::heldBytes() - before; }
    uint64_t before = 0;
};

TEST_F(PixelMemoryTest, LargeBlocksAreMappedOnTheirOwnAndGoBackWhenFreed) {
    struct Case {
        size_t size;
        bool mapped;
    };
    const Case cases[] = {{1000, false}, {kLarge - 1, false}, {kLarge, true}, {20 << 20, true}};
    for (const Case& c : cases) {
        void* block = PixelMemory::allocate(c.size);
        ASSERT_NE(block, nullptr);
        std::memset(block, 7, c.size);
        // Only mapped blocks count as held, so the two sizes below kLarge leave the growth short
        // of their size. At least, not equal, leaves room for a mapping larger than what was
        // asked.
        EXPECT_EQ(grown() >= c.size, c.mapped) << c.size;
        PixelMemory::release(block);
        EXPECT_EQ(grown(), 0u) << c.size << ": freed outside a drawing, it goes back at once";
    }
}

TEST_F(PixelMemoryTest, ADrawingsTemporaryIsTakenAgainNextFrameThenGoes) {
    void* first = nullptr;
    {
        PixelMemory::Drawing drawing;
        first = PixelMemory::allocate(4 * kLarge);
        std::memset(first, 9, 4 * kLarge);
        PixelMemory::release(first);
    }
    EXPECT_GE(PixelMemory::keptBytes(), 4 * kLarge);
    PixelMemory::nextFrame();
    void* small = PixelMemory::allocate(2 * kLarge);  // would waste half of it
    EXPECT_NE(small, first);
    PixelMemory::release(small);
    // Asks for 4 * (kLarge + 1000), 4000 bytes more than first was, and still has to get the same
    // address. The block was filled with 9, so the zeros read below show that a reused block is
    // cleared, up to the last byte written before.
    void* zeroed = PixelMemory::allocateZeroed(4, kLarge + 1000);  // a little larger
    EXPECT_EQ(zeroed, first) << "taken again";
    const auto* bytes = static_cast<const unsigned char*>(zeroed);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[4 * kLarge - 1], 0);
    {
        PixelMemory::Drawing drawing;
        PixelMemory::release(zeroed);
    }
    PixelMemory::nextFrame();
    EXPECT_GT(grown(), 0u) << "kept through the frame after it was freed";
    PixelMemory::nextFrame();
    EXPECT_EQ(grown(), 0u);
    EXPECT_EQ(PixelMemory::keptBytes(), 0u);
}

TEST_F(PixelMemoryTest, ReallocatingKeepsTheBytesAcrossBothKinds) {
    // The steps go from null to the C library's heap, to a mapping, to a larger mapping, and back
    // to the heap. The bytes compared are the smaller of old and new size: 0, 100, 3 * kLarge,
    // then 200. The pattern repeats every 101 bytes, which divides no page size, so data shifted
    // by whole pages would show.
    const size_t sizes[] = {100, 3 * kLarge, 5 * kLarge, 200};
    char* block = nullptr;
    size_t filled = 0;
    for (size_t size : sizes) {
        block = static_cast<char*>(PixelMemory::reallocate(block, size));
        ASSERT_NE(block, nullptr);
        for (size_t i = 0; i < std::min(filled, size); ++i)
            ASSERT_EQ(block[i], char(i % 101)) << "at " << i << " grown to " << size;
        for (size_t i = 0; i < size; ++i) block[i] = char(i % 101);
        filled = size;
    }
    PixelMemory::release(block);
    EXPECT_EQ(grown(), 0u);
}

// The pages [from, from + bytes) spans, and how many of them are resident.
std::pair<size_t, size_t> pagesOf(const char* from, size_t bytes) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<uintptr_t>(from);
    // Rounds outwards to whole pages, as mincore needs an aligned start. With 4096-byte pages,
    // 8000 bytes from offset 100 end at 8100; 92 more reach 8192, so two pages are spanned. The
    // outer modulo adds nothing to an end already aligned.
    const char* begin = from - at % page;
    const char* end = from + bytes + (page - (at + bytes) % page) % page;
    const auto length = static_cast<size_t>(end - begin);
    std::vector<unsigned char> in(length / page);
    size_t resident = 0;
    if (mincore(const_cast<char*>(begin), length, in.data()) == 0)
        for (unsigned char c : in) resident += c & 1;
    return {in.size(), resident};
}

TEST_F(PixelMemoryTest, CopiedPixelsGoBackBeforeTheirBlockIsFreed) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    struct Case {
        size_t size, from, bytes;
        size_t gone;  // whole pages handed back
    };
    // In the first case the range spans 4 * kLarge / page + 1 pages, two of them only partly,
    // which leaves one less than 4 * kLarge / page to go. The second loses every page only because
    // a mapped block starts on a page boundary.
    const Case cases[] = {
        {8 * kLarge, 100, 4 * kLarge, 4 * kLarge / page - 1},  // the pages cut at either end stay
        {8 * kLarge, 0, 8 * kLarge, 8 * kLarge / page},
        {kLarge / 4, 0, kLarge / 4, 0},           // the C library's: left alone
        {4 * kLarge, 3 * kLarge, 2 * kLarge, 0},  // past the block's end: left alone
    };
    for (const Case& c : cases) {
        auto* block = static_cast<char*>(PixelMemory::allocate(c.size));
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, c.size);
        // Cuts the range to the block for the checks, while giveBack still gets the uncut one: in
        // the last case 2 * kLarge becomes kLarge.
        size_t bytes = std::min(c.bytes, c.size - c.from);
        PixelMemory::giveBack(block + c.from, c.bytes);
        // Residency is counted before the block is read, because reading a page that was given
        // back makes it resident again.
        auto [spanned, resident] = pagesOf(block + c.from, bytes);
        EXPECT_EQ(resident, spanned - c.gone) << c.size << " from " << c.from;
        EXPECT_EQ(block[c.from + bytes / 2], c.gone ? 0 : 1) << "reads as zeros once gone";
        if (c.from > 0) {
            EXPECT_EQ(block[c.from - 1], 1) << "before the range: kept";
        }
        PixelMemory::release(block);
    }
}

TEST_F(PixelMemoryTest, SdlSurfacesLiveThere) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    EXPECT_GE(grown(), 512u * 512 * 4);
    SDL_FreeSurface(s);
    EXPECT_EQ(grown(), 0u);
}

#if defined(__has_feature)  // clang says so here, gcc by __SANITIZE_ADDRESS__
#if __has_feature(address_sanitizer)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)  // the sanitizer allocates on its own
// After a large block of its own goes, glibc would serve blocks below that size from its heap,
// where freed ones stay resident.
TEST_F(PixelMemoryTest, TheCLibraryMapsLargeBlocksAfterALargerOneWasFreed) {
    // volatile keeps the compiler from dropping an allocation whose contents are never used.
    void* volatile large = std::malloc(size_t{8} << 20);
    ASSERT_NE(large, nullptr);
    std::memset(large, 1, size_t{8} << 20);
    std::free(large);
    // hblkhd is the number of bytes glibc holds in separate mappings. It is read after the free,
    // so the 8 MiB block is not in it.
    const size_t mapped = mallinfo2().hblkhd;
    void* volatile block = std::malloc(kLarge);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, mapped + kLarge);
    std::free(block);
}
#endif

}  // namespace
}  // namespace tn
