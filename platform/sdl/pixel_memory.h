#pragma once
#include <cstddef>
#include <cstdint>

// Where SDL's large blocks live: the pixels of surfaces, of a CPU renderer's textures, of a
// rasterised picture and of the temporary copies a scaled or turned drawing makes. Each is
// mapped from the system on its own and handed back when it is freed, so no C library heap
// keeps the pixels of the pictures a play let go (glibc keeps freed blocks in a heap per thread
// that allocated them, the rasterising workers' among them). A block freed while a frame is
// drawn is kept a frame for reuse, since a drawing's temporaries come and go every frame at much
// the same size; any other goes back at once. SDL's small blocks go to the C library as before.
namespace tn {

class PixelMemory {
public:
    // A block of at least this many bytes is large.
    static constexpr size_t kLarge = size_t{256} * 1024;
    // At most this many freed blocks are kept for reuse.
    static constexpr size_t kMostKept = 2;

    // Puts SDL's allocations here. Once, before SDL starts threads; later calls do nothing.
    // Blocks SDL allocated before are freed by the C library, as they were made. With glibc it
    // also keeps that library's heaps from holding freed blocks (see pixel_memory.cpp).
    static void install();
    // A new frame: the freed blocks not taken again since the last call go back.
    static void nextFrame();
    // While one lives, the large blocks its thread frees are kept for reuse (see above).
    class Drawing {
    public:
        Drawing();
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;
    };

    // Hands back to the system the whole pages of [`from`, `from` + `bytes`) when they lie in
    // one large block, which reads as zeros there afterwards; nothing for other memory. For
    // pixels already copied elsewhere, so that a picture is not held twice while it is copied.
    static void giveBack(const void* from, size_t bytes);

    // Large blocks held now, freed ones kept for reuse among them, in bytes of pages mapped.
    static uint64_t heldBytes();
    static uint64_t keptBytes();

    // SDL's allocation functions; public for the tests, which call them directly.
    static void* allocate(size_t size);
    static void* allocateZeroed(size_t count, size_t size);
    static void* reallocate(void* block, size_t size);
    static void release(void* block);
};

}  // namespace tn
