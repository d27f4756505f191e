#include "platform/sdl/picture_disk_cache.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/regular_file.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

// The mark names the format: an entry of an older one is another mark, so it is read as none.
constexpr char kMark[8] = {'T', 'N', 'P', 'I', 'X', '2', '\r', '\n'};
constexpr const char* kSuffix = ".pixels";

struct Header {
    char mark[8];
    uint32_t width, height;           // of the pixels
    uint64_t content;                 // the picture file's hash
    uint64_t checksum;                // of the pixels
    int32_t askedWidth, askedHeight;  // the size the pixels were rasterised for
};

uint64_t entryBytes(uint32_t width, uint32_t height) {
    return sizeof(Header) + uint64_t(width) * height * 4;
}

// The one place an entry is opened for reading, at its end (to tell its size).
uint64_t fnv1a(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The pixels of `s` row by row without the rows' padding, hashed eight bytes at a time (a
// byte-wise hash over megabytes would cost as much as it saves).
uint64_t checksum(const SDL_Surface* s) {
    uint64_t h = 1469598103934665603ull;
    // Four bytes a pixel, so the surface must be RGBA32. A row 3 pixels wide has 12 bytes: one
    // step of eight, then four through fnv1a().
    size_t row = size_t(s->w) * 4;
    for (int y = 0; y < s->h; ++y) {
        const auto* p = static_cast<const unsigned char*>(s->pixels) + size_t(y) * s->pitch;
        size_t i = 0;
        for (; i + 8 <= row; i += 8) {
            uint64_t v;
            // Copied rather than read through a cast pointer, which would need the address aligned
            // for eight bytes.
            std::memcpy(&v, p + i, 8);
            h = (h ^ v) * 1099511628211ull;
        }
        h = fnv1a(p + i, row - i, h);
    }
    return h;
}

}  // namespace

std::optional<uint64_t> PictureDiskCache::freeSpaceOf(const std::string& folder) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0) return std::nullopt;
    return uint64_t(fs.f_bavail) * fs.f_frsize;
}

PictureDiskCache::PictureDiskCache(std::string folder, uint64_t capBytes, FreeSpace freeSpace)
    : folder_(std::move(folder)), cap_(capBytes), freeSpace_(std::move(freeSpace)) {
    std::error_code ec;
    if (!folder_.empty()) fs::create_directories(folder_, ec);
    if (ec) folder_.clear();
}

std::string PictureDiskCache::platformFolder() {
    fs::path base;
    // A variable that is set but empty counts as unset.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".cache";
    else
        return {};
    return (base / "TidyNest" / "pictures").string();
}

uint64_t PictureDiskCache::hash(std::string_view bytes) {
    return fnv1a(bytes.data(), bytes.size());
}

std::string PictureDiskCache::entry(uint64_t content, int width, int height) const {
    char name[64];
    // Content 0xab asked at 64 x 32 becomes "/00000000000000ab-64x32.pixels".
    std::snprintf(name, sizeof name, "/%016llx-%dx%d%s", static_cast<unsigned long long>(content),
                  width, height, kSuffix);
    return folder_ + name;
}

bool PictureDiskCache::has(uint64_t content, int width, int height) const {
    std::error_code ec;
    return !folder_.empty() && fs::exists(entry(content, width, height), ec);
}

SurfacePtr PictureDiskCache::load(uint64_t content, int width, int height) {
    if (folder_.empty()) return nullptr;
    std::string path = entry(content, width, height);
    std::string why;
    FileHandle in = openRegularFile(path, why);  // never a pipe: it would keep the loader waiting
    if (!in || std::fseek(in.get(), 0, SEEK_END) != 0) return nullptr;
    auto size = static_cast<uint64_t>(std::ftell(in.get()));
    std::rewind(in.get());
    Header h{};
    SurfacePtr surface;
    bool good = size >= sizeof h && std::fread(&h, sizeof h, 1, in.get()) == 1 &&
                std::memcmp(h.mark, kMark, sizeof kMark) == 0 && h.content == content &&
                h.askedWidth == width && h.askedHeight == height && h.width > 0 && h.height > 0 &&
                h.width <= 4096 && h.height <= 4096 && size == entryBytes(h.width, h.height);
    if (good)
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, int(h.width), int(h.height), 32,
                                                     SDL_PIXELFORMAT_RGBA32));
    good = good && surface;
    for (int y = 0; good && y < int(h.height); ++y)
        good = std::fread(static_cast<char*>(surface->pixels) + size_t(y) * surface->pitch,
                          size_t(h.width) * 4, 1, in.get()) == 1;
    good = good && checksum(surface.get()) == h.checksum;
    in.reset();
    if (!good) {
        std::error_code ec;
        if (fs::remove(path, ec)) {
            std::lock_guard lock(mutex_);
            held_ -= std::min(held_, size);
        }
        return nullptr;
    }
    std::error_code ec;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // used now: kept longer
    return surface;
}

void PictureDiskCache::store(uint64_t content, int width, int height, SDL_Surface* surface) {
    if (folder_.empty() || !surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return;
    const uint64_t bytes = entryBytes(uint32_t(surface->w), uint32_t(surface->h));
    {
        // A disk too short for it keeps the picture only in memory: the room left is the
        // player's progress's.
        std::lock_guard lock(mutex_);
        count();
        std::optional<uint64_t> room = limit();
        if (!room || writing_ + bytes > *room) return;
        writing_ += bytes;
    }
    std::string path = entry(content, width, height);
    // A file of this writer's own, renamed into place whole.
    std::string part =
        path + ".part" + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    Header h{};
    std::memcpy(h.mark, kMark, sizeof kMark);
    h.width = uint32_t(surface->w);
    h.height = uint32_t(surface->h);
    h.content = content;
    h.checksum = checksum(surface);
    h.askedWidth = width;
    h.askedHeight = height;
    bool written = false;
    {
        std::string why;
        FileHandle out = createRegularFile(part, why);
        written = out && std::fwrite(&h, sizeof h, 1, out.get()) == 1;
        for (int y = 0; written && y < surface->h; ++y)
            written =
                std::fwrite(static_cast<const char*>(surface->pixels) + size_t(y) * surface->pitch,
                            size_t(surface->w) * 4, 1, out.get()) == 1;
        written = out && std::fclose(out.release()) == 0 && written;
    }
    std::error_code ec;
    if (!written || (fs::rename(part, path, ec), ec)) {
        written = false;
        fs::remove(part, ec);
    }
    {
        std::lock_guard lock(mutex_);
        writing_ -= bytes;
        if (written) held_ += bytes;
    }
    if (written) trim();
}

uint64_t PictureDiskCache::bytesHeld() {
    // Makes sure that the folder has been counted at least once.
    trim();
    std::lock_guard lock(mutex_);
    return held_;
}

std::optional<uint64_t> PictureDiskCache::limit() {
    std::optional<uint64_t> free = freeSpace_ ? freeSpace_(folder_) : std::nullopt;
    if (!free) return std::nullopt;
    uint64_t room = *free + held_;  // the entries could all be given back
    if (room <= kFreeMargin) return 0;
    return std::min(cap_, (room - kFreeMargin) / kShareOfFree);
}

std::vector<PictureDiskCache::Entry> PictureDiskCache::scan() {
    std::vector<Entry> entries;
    std::error_code ec;
    held_ = 0;
    for (const auto& e : fs::directory_iterator(folder_, ec)) {
        std::string name = e.path().filename().string();
        bool whole =
            name.size() > std::strlen(kSuffix) &&
            name.compare(name.size() - std::strlen(kSuffix), std::string::npos, kSuffix) == 0;
        std::error_code fe;
        if (!whole) {
            // A part file older than a minute was left by a writer that stopped.
            auto age = fs::file_time_type::clock::now() - e.last_write_time(fe);
            if (!fe && name.find(".part") != std::string::npos && age > std::chrono::minutes(1))
                fs::remove(e.path(), fe);
            continue;
        }
        uint64_t size = e.file_size(fe);
        if (fe) continue;
        entries.push_back({e.path(), e.last_write_time(fe), size});
        held_ += size;
    }
    counted_ = true;
    return entries;
}

void PictureDiskCache::count() {
    if (!counted_) scan();
}

// Counts the folder once, then removes the entries used longest ago while it holds more than
// it may (its cap when the space free cannot be told); leftovers of a writer that stopped half
// way go too.
void PictureDiskCache::trim() {
    std::lock_guard lock(mutex_);
    if (folder_.empty()) return;
    count();
    uint64_t most = limit().value_or(cap_);
    if (held_ <= most) return;
    std::vector<Entry> entries = scan();
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (held_ <= most) break;
        std::error_code re;
        if (fs::remove(e.path, re)) held_ -= e.size;
    }
}

}  // namespace tn
