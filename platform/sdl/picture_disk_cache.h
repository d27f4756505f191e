#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/sdl_owners.h"

// Rasterised pictures kept on disk between runs, so that a second start reads pixels instead
// of drawing vectors. An entry is named by the hash of the picture file's bytes and the size it
// was rasterised at; it holds a header (a mark, the pixels' size, the file's hash, a checksum of
// the pixels, the size asked for) and the RGBA pixels. An entry that does not check out in every
// part (cut short, damaged, of another file or size, of an older format) is removed and the
// picture rasterised again. Entries are written to a file of their own and renamed into place, so
// a reader never sees half of one.
//
// The disk it is on may hold the player's progress too, so the cache never takes the room that
// needs: it holds at most a quarter of what the disk would have free without it, beyond
// kFreeMargin (and never more than its cap), lets its entries used longest ago go to stay within
// that as the disk fills, and writes nothing when the disk is short. Safe on any thread.
namespace tn {

class PictureDiskCache {
public:
    // Bytes free to the game on the filesystem holding `folder`; none when that cannot be told.
    using FreeSpace = std::function<std::optional<uint64_t>(const std::string& folder)>;
    static std::optional<uint64_t> freeSpaceOf(const std::string& folder);

    // `folder` is made when missing; a folder that cannot be made or written keeps nothing.
    PictureDiskCache(std::string folder, uint64_t capBytes, FreeSpace freeSpace = freeSpaceOf);

    // The cache folder of this platform: $XDG_CACHE_HOME (or ~/.cache) /TidyNest/pictures;
    // empty when there is none.
    static std::string platformFolder();
    static constexpr uint64_t kDefaultCap = uint64_t{96} << 20;
    // Left free whatever the cache holds: the preferences file (64 KiB at most) and its copy
    // being written fit many times over.
    static constexpr uint64_t kFreeMargin = uint64_t{4} << 20;
    // The most the cache holds of the space beyond the margin, as a fraction 1 / this.
    static constexpr uint64_t kShareOfFree = 4;

    // The hash that names a picture file's content.
    static uint64_t hash(std::string_view bytes);

    // The pixels kept for (`content`, `width` x `height` asked); null when there are none that
    // check out.
    SurfacePtr load(uint64_t content, int width, int height);
    // Whether an entry is there for (`content`, `width` x `height` asked), unchecked.
    bool has(uint64_t content, int width, int height) const;
    // Keeps `surface` (RGBA32) for (`content`, `width` x `height` asked), when the disk has room
    // for it; a write that fails leaves no entry.
    void store(uint64_t content, int width, int height, SDL_Surface* surface);

    uint64_t bytesHeld();
    const std::string& folder() const { return folder_; }

private:
    std::string entry(uint64_t content, int width, int height) const;
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
        uint64_t size;
    };
    // The bytes the entries may hold now, from the space free; none when that cannot be told.
    // Under the lock, once counted.
    std::optional<uint64_t> limit();
    // The folder's entries, counted into held_; part files left long ago go (under the lock).
    std::vector<Entry> scan();
    // Counts the folder's entries when not done yet (under the lock).
    void count();
    void trim();

    std::string folder_;
    uint64_t cap_;
    FreeSpace freeSpace_;
    std::mutex mutex_;
    bool counted_ = false;
    uint64_t held_ = 0;     // bytes of the entries, once counted
    uint64_t writing_ = 0;  // bytes of the entries being written
};

}  // namespace tn
