#include "platform/sdl/pixel_memory.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace tn {
namespace {

struct Kept {
    void* block;
    size_t length;
    uint64_t frame;  // the frame it was freed in
};

struct State {
    std::mutex mutex;
    std::map<void*, size_t> mapped;  // every large block, in use or kept: its length
    std::vector<Kept> kept;          // oldest first
    uint64_t frame = 0, held = 0, keptBytes = 0;
    bool installed = false;
    // The C library's functions (as SDL had them), for small blocks and those made before.
    SDL_malloc_func cMalloc = std::malloc;
    SDL_calloc_func cCalloc = std::calloc;
    SDL_realloc_func cRealloc = std::realloc;
    SDL_free_func cFree = std::free;
};

thread_local int drawing = 0;  // Drawing scopes alive on this thread

// Never destroyed: SDL may free blocks while the process ends.
State& state() {
    static auto* s = new State;
    return *s;
}

size_t pageSize() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

// A new block's length: an eighth more than asked for, in whole pages, so that one freed can
// be taken again by a slightly larger temporary (pages never written cost nothing).
size_t lengthFor(size_t size) {
    size_t page = pageSize();
    return (size + size / 8 + page - 1) / page * page;
}

void unmap(const std::vector<Kept>& blocks) {
    for (const Kept& k : blocks) munmap(k.block, k.length);
}

// Takes a kept block that holds `size` bytes without wasting more than a quarter: null if none.
void* takeKept(State& s, size_t size) {
    auto best = s.kept.end();
    for (auto it = s.kept.begin(); it != s.kept.end(); ++it)
        if (it->length >= size && it->length <= size + size / 4 &&
            (best == s.kept.end() || it->length < best->length))
            best = it;
    if (best == s.kept.end()) return nullptr;
    void* block = best->block;
    s.keptBytes -= best->length;
    s.kept.erase(best);
    return block;
}

void* allocateLarge(size_t size, bool zeroed) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (void* block = takeKept(s, size)) {
            if (zeroed) std::memset(block, 0, size);
            return block;
        }
    }
    size_t length = lengthFor(size);
    void* block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
    std::lock_guard lock(s.mutex);
    s.mapped[block] = length;
    s.held += length;
    return block;  // fresh pages read as zeros
}

// The length of a large block; 0 for any other.
size_t lengthOf(State& s, void* block) {
    std::lock_guard lock(s.mutex);
    auto it = s.mapped.find(block);
    return it == s.mapped.end() ? 0 : it->second;
}

}  // namespace

void PixelMemory::install() {
    State& s = state();
    if (s.installed) return;
    s.installed = true;
#ifdef __GLIBC__
    // glibc raises the size from which it maps a block on its own each time a mapped one is
    // freed, so that large blocks not SDL's (a file read whole, parsed shapes) come from its
    // heaps ever after, where freed ones stay resident; and it gives each thread that allocates
    // a heap of its own (every rasterising worker), which keeps what it freed. So the C library
    // too maps every large block on its own, and the threads share two heaps.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLarge));
    mallopt(M_ARENA_MAX, 2);
#endif
    SDL_GetMemoryFunctions(&s.cMalloc, &s.cCalloc, &s.cRealloc, &s.cFree);
    SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release);
}

void* PixelMemory::allocate(size_t size) {
    State& s = state();
    if (size < kLarge) return s.cMalloc(size);
    return allocateLarge(size, false);
}

void* PixelMemory::allocateZeroed(size_t count, size_t size) {
    State& s = state();
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    if (count * size < kLarge) return s.cCalloc(count, size);
    return allocateLarge(count * size, true);
}

void* PixelMemory::reallocate(void* block, size_t size) {
    State& s = state();
    if (!block) return allocate(size);
    size_t length = lengthOf(s, block);
    if (length == 0) {  // the C library's
        if (size < kLarge) return s.cRealloc(block, size);
        void* grown = allocateLarge(size, false);
        if (!grown) return nullptr;
        std::memcpy(grown, block, std::min(malloc_usable_size(block), size));
        s.cFree(block);
        return grown;
    }
    if (size <= length) return block;
    void* grown = allocate(size);
    if (!grown) return nullptr;
    std::memcpy(grown, block, length);
    release(block);
    return grown;
}

void PixelMemory::release(void* block) {
    if (!block) return;
    State& s = state();
    std::optional<Kept> gone;
    bool ours = false;
    {
        std::lock_guard lock(s.mutex);
        auto it = s.mapped.find(block);
        if (it != s.mapped.end()) {
            ours = true;
            Kept freed{block, it->second, s.frame};
            if (drawing == 0) {
                gone = freed;
            } else {
                s.kept.push_back(freed);
                s.keptBytes += freed.length;
                if (s.kept.size() > kMostKept) {  // the oldest makes room
                    gone = s.kept.front();
                    s.kept.erase(s.kept.begin());
                    s.keptBytes -= gone->length;
                }
            }
            if (gone) {
                s.held -= gone->length;
                s.mapped.erase(gone->block);
            }
        }
    }
    if (gone) munmap(gone->block, gone->length);
    if (!ours) s.cFree(block);
}

void PixelMemory::nextFrame() {
    State& s = state();
    std::vector<Kept> gone;
    {
        std::lock_guard lock(s.mutex);
        auto stale = std::stable_partition(s.kept.begin(), s.kept.end(),
                                           [&](const Kept& k) { return k.frame == s.frame; });
        gone.assign(stale, s.kept.end());
        s.kept.erase(stale, s.kept.end());
        for (const Kept& k : gone) {
            s.keptBytes -= k.length;
            s.held -= k.length;
            s.mapped.erase(k.block);
        }
        ++s.frame;
    }
    unmap(gone);
}

PixelMemory::Drawing::Drawing() {
    ++drawing;
}

PixelMemory::Drawing::~Drawing() {
    --drawing;
}

void PixelMemory::giveBack(const void* from, size_t bytes) {
    State& s = state();
    auto begin = reinterpret_cast<uintptr_t>(from), end = begin + bytes;
    {
        std::lock_guard lock(s.mutex);
        auto it = s.mapped.upper_bound(const_cast<void*>(from));
        if (it == s.mapped.begin()) return;
        --it;  // the block starting at or before `from`
        auto block = reinterpret_cast<uintptr_t>(it->first);
        if (end > block + it->second) return;  // not wholly inside one large block
    }
    // The whole pages inside: from the first page boundary at or after `from`.
    const size_t page = pageSize(), lead = (page - begin % page) % page;
    if (bytes <= lead) return;
    const size_t length = (bytes - lead) / page * page;
    if (length > 0)
        madvise(const_cast<char*>(static_cast<const char*>(from)) + lead, length, MADV_DONTNEED);
}

uint64_t PixelMemory::heldBytes() {
    std::lock_guard lock(state().mutex);
    return state().held;
}

uint64_t PixelMemory::keptBytes() {
    std::lock_guard lock(state().mutex);
    return state().keptBytes;
}

}  // namespace tn
