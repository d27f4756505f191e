#pragma once
#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_owners.h"

// Rasterised pictures kept on disk between runs, so that a second start reads pixels instead
// of drawing vectors. An entry is named by the hash of the picture file's bytes and the size it
// was rasterised at; it holds a header (a mark, its size, the file's hash, a checksum of the
// pixels) and the RGBA pixels. An entry that does not check out in every part (cut short,
// damaged, another size) is removed and the picture rasterised again. Entries are written to a
// file of their own and renamed into place, so a reader never sees half of one. When the folder
// holds more than its cap, the entries used longest ago go first. Safe on any thread.
namespace tn {

class PictureDiskCache {
public:
    // `folder` is made when missing; a folder that cannot be made or written keeps nothing.
    PictureDiskCache(std::string folder, uint64_t capBytes);

    // The cache folder of this platform: $XDG_CACHE_HOME (or ~/.cache) /TidyNest/pictures;
    // empty when there is none.
    static std::string platformFolder();
    static constexpr uint64_t kDefaultCap = uint64_t{96} << 20;

    // The hash that names a picture file's content.
    static uint64_t hash(std::string_view bytes);

    // The pixels kept for (`content`, `width` x `height` asked); null when there are none that
    // check out.
    SurfacePtr load(uint64_t content, int width, int height);
    // Whether an entry is there for (`content`, `width` x `height` asked), unchecked.
    bool has(uint64_t content, int width, int height) const;
    // Keeps `surface` (RGBA32) for (`content`, `width` x `height` asked).
    void store(uint64_t content, int width, int height, SDL_Surface* surface);

    uint64_t bytesHeld();
    const std::string& folder() const { return folder_; }

private:
    std::string entry(uint64_t content, int width, int height) const;
    void trim();

    std::string folder_;
    uint64_t cap_;
    std::mutex mutex_;
    bool counted_ = false;
    uint64_t held_ = 0;  // bytes of the entries, once counted
};

}  // namespace tn
