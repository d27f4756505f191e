/*
 * Checks a cache that keeps rasterised pictures as files, keyed by a hash of the content and by
 * the width and height asked for. The usual path is to store a picture, change something behind
 * the cache's back (the file's bytes, its name or time, the disk's free space, the process's file
 * size limit), then see what load, has and bytesHeld answer. The tests share a fixture whose
 * folder carries the process id and is removed afterwards. Loops over cases empty that folder at
 * the end of each round, because the helper that finds the entry expects exactly one file.
 */
#include "platform/sdl/picture_disk_cache.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace tn {
namespace {

namespace fs = std::filesystem;

// A w x h picture whose every pixel says where it is.
SurfacePtr picture(int w, int h, Uint8 seed = 0) {
    // x counts bytes here, not pixels, and the sum wraps at 256. Byte 5 of row 2 with seed 1 is 35
    // + 26 + 1 = 62. Another seed shifts the whole pattern, so two pictures of one size still
    // differ.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x)
            static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8(x * 7 + y * 13 + seed);
    return s;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    // A null surface counts as different, so a load that found nothing fails the expectation
    // instead of crashing the test.
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    // Rows are compared one by one over w * 4 bytes, which leaves out padding and allows the two
    // pitches to differ. Both surfaces must have 4 bytes a pixel.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + ptrdiff_t(y) * a->pitch,
                        static_cast<Uint8*>(b->pixels) + ptrdiff_t(y) * b->pitch,
                        size_t(a->w) * 4) != 0)
            return false;
    return true;
}

class PictureDiskCacheTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("tn_pictures_" + std::to_string(::getpid()));
    // Runs after a failed assertion too, so a broken test leaves no folder behind for the next
    // one.
    ~PictureDiskCacheTest() override { fs::remove_all(folder); }

    // The one entry in the folder.
    fs::path onlyEntry() const {
        // Keeps the path seen last. With no file the path is empty, and the count below reports
        // it.
        fs::path found;
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder)) found = e.path(), ++n;
        EXPECT_EQ(n, 1);
        return found;
    }
    uint64_t filesInFolder() const {
        uint64_t n = 0;
        // This form of directory_iterator throws when the folder is missing, so a count of 0 also
        // shows that the folder exists.
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
        return n;
    }
    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// A small filesystem: `size` bytes, `others` of them held by other files (the preferences),
// the rest free but for what the cache's folder holds.
struct SmallDisk {
    fs::path folder;
    uint64_t size = 0, others = 0;
    // Worked out anew at each call from the files really there, so an entry counts against the
    // disk as soon as it is written. A missing folder adds nothing, and a disk that is overfull
    // answers 0 instead of wrapping round.
    std::optional<uint64_t> free() const {
        uint64_t used = others;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) used += e.file_size();
        return used < size ? size - used : 0;
    }
    PictureDiskCache::FreeSpace query() const {
        // Captures this, so the disk must outlive the cache that asks it, and a later change to
        // others is seen at the next query. The path passed in is ignored.
        return [this](const std::string&) { return free(); };
    }
};

constexpr uint64_t kMargin = PictureDiskCache::kFreeMargin;
// 40 bytes of header and 1024 of pixels: 1064.
constexpr uint64_t kEntry16 = 40 + 16 * 16 * 4;  // a 16 x 16 picture's entry

TEST_F(PictureDiskCacheTest, ADiskShortOfRoomGetsNoEntry) {
    struct Case {
        const char* what;
        uint64_t diskSize;
        bool written;
    };
    // Four entries take 4256 bytes, and a quarter of that is 1064, just enough for one. A byte
    // less gives 1063, and nothing may be written.
    const Case cases[] = {
        {"a quarter of what is free beyond the margin holds it", kMargin + 4 * kEntry16, true},
        {"a byte short of that", kMargin + 4 * kEntry16 - 1, false},
        {"only the margin free", kMargin, false},
        {"a 1 MiB disk", uint64_t{1} << 20, false},
    };
    SurfacePtr p = picture(16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(folder);
        SmallDisk disk{folder, c.diskSize, 0};
        PictureDiskCache cache(folder.string(), 1 << 20, disk.query());
        // The key is the size asked, here width 16 with the height left at 0. The picture's real
        // height comes from the surface.
        cache.store(1, 16, 0, p.get());
        EXPECT_EQ(cache.has(1, 16, 0), c.written);
        EXPECT_EQ(filesInFolder(), c.written ? 1u : 0u) << "nothing half written either";
        EXPECT_EQ(cache.load(1, 16, 0) != nullptr, c.written);
        // A disk smaller than the margin cannot keep the margin free. There the whole disk must
        // stay free, hence the smaller of the two.
        EXPECT_GE(disk.free().value(), std::min(c.diskSize, kMargin));
        fs::remove_all(folder);
    }
    // A disk whose free space cannot be told is not written to either.
    PictureDiskCache unknown(folder.string(), 1 << 20,
                             [](const std::string&) { return std::nullopt; });
    unknown.store(1, 16, 0, p.get());
    EXPECT_EQ(filesInFolder(), 0u);
}

TEST_F(PictureDiskCacheTest, ItsCapIsAShareOfWhatIsFreeAndTheMarginStaysFree) {
    fs::create_directories(folder);
    // Room for two entries: a quarter of what is free beyond the margin, the cap far above.
    SmallDisk disk{folder, kMargin + 8 * kEntry16 + 100, 0};
    PictureDiskCache cache(folder.string(), 1 << 20, disk.query());
    SurfacePtr p = picture(16, 16);
    auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (uint64_t content = 1; content <= 4; ++content) {
        cache.store(content, 16, 0, p.get());
        EXPECT_TRUE(cache.has(content, 16, 0)) << content << ": the newest is kept";
        EXPECT_LE(cache.bytesHeld(), 2 * kEntry16);
        EXPECT_GE(disk.free().value(), kMargin);
        char name[40];  // each used ten minutes after the one before
        std::snprintf(name, sizeof name, "%016llx-16x0.pixels", (unsigned long long)content);
        // Content 1 ends up 50 minutes old and content 4 20 minutes old. All lie in the past, so
        // the entry stored next is the newest, whatever the resolution of the file clock.
        fs::last_write_time(folder / name, hourAgo + std::chrono::minutes(10 * content));
    }
    EXPECT_TRUE(cache.has(3, 16, 0));
    EXPECT_FALSE(cache.has(1, 16, 0));
    EXPECT_FALSE(cache.has(2, 16, 0));

    // The disk fills with other files: the cache gives back what it holds beyond its share.
    disk.others = 4 * kEntry16;
    // No store happens in between: asking for bytesHeld is what makes the cache shrink, so it must
    // come before the files are counted. The share is now (4 * 1064 + 100) / 4 = 1089, one entry.
    EXPECT_LE(cache.bytesHeld(), kEntry16);
    EXPECT_EQ(filesInFolder(), 1u);
    // Entry 3 was asked about with has() after the times were set, yet 4 is the one that stays, so
    // has() must not count as a use.
    EXPECT_TRUE(cache.has(4, 16, 0)) << "the one used last stays";
    // Only 100 bytes are left beyond the margin, a share of 25, so the last entry must go as well.
    disk.others = 8 * kEntry16;
    EXPECT_EQ(cache.bytesHeld(), 0u);
    EXPECT_EQ(filesInFolder(), 0u);
    EXPECT_GE(disk.free().value(), kMargin);
}

TEST_F(PictureDiskCacheTest, AWriteThatFailsPartWayLeavesNoEntry) {
    PictureDiskCache cache(folder.string(), 1 << 20);
    SurfacePtr p = picture(16, 16);
    // Files may grow to 1000 bytes in this process: the entry's write fails at its pixels.
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    // Writing past the limit raises SIGXFSZ, which would end the process by default. Ignored, it
    // lets the write fail with an error that the cache can handle.
    auto signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The entry
    // needs 1064 bytes: its 40-byte header fits, its pixels do not.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    cache.store(1, 16, 0, p.get());
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, signal);
    EXPECT_FALSE(cache.has(1, 16, 0));
    EXPECT_EQ(filesInFolder(), 0u);
    EXPECT_EQ(cache.bytesHeld(), 0u);
    // The same cache object must still work after the failure, once there is room.
    cache.store(1, 16, 0, p.get());
    EXPECT_TRUE(samePixels(cache.load(1, 16, 0).get(), p.get()));
}

// An entry put where another belongs (swapped, copied over, left by an older game) is never
// drawn: the picture is rasterised again at the size asked and kept in its place.
TEST_F(PictureDiskCacheTest, AnEntryOfAnotherSizePictureOrFormatIsRasterisedAgain) {
    const uint64_t smoke = 5, other = 6;
    SurfacePtr wide = picture(16, 8), tall = picture(16, 8, 1), large = picture(32, 16, 2),
               elsewhere = picture(16, 8, 3);
    struct Case {
        const char* what;
        // The bytes put in the entry of (smoke, 16 x 0 asked).
        std::function<std::string(PictureDiskCache&)> entry;
    };
    // Makes a genuine entry under another key, takes its bytes and removes the file. The folder
    // must be empty beforehand, and is left empty for the store that follows.
    auto entryOf = [this](PictureDiskCache& c, uint64_t content, int w, int h, SDL_Surface* s) {
        c.store(content, w, h, s);
        fs::path only = onlyEntry();
        std::string bytes = bytesOf(only);
        fs::remove(only);
        return bytes;
    };
    const Case cases[] = {
        {"the same picture's pixels of the same size asked as 0 x 8",
         [&](PictureDiskCache& c) { return entryOf(c, smoke, 0, 8, tall.get()); }},
        {"the same picture at twice the size",
         [&](PictureDiskCache& c) { return entryOf(c, smoke, 32, 0, large.get()); }},
        {"another picture at the same size",
         [&](PictureDiskCache& c) { return entryOf(c, other, 16, 0, elsewhere.get()); }},
        {"cut short",
         [&](PictureDiskCache& c) {
             std::string b = entryOf(c, smoke, 16, 0, wide.get());
             b.resize(b.size() / 2);
             return b;
         }},
        {"of the older format, without the size asked",
         [&](PictureDiskCache& c) {
             std::string b = entryOf(c, smoke, 16, 0, wide.get());
             // Changes one byte of the mark and drops the last 8 of the 40 header bytes, so a
             // 552-byte entry becomes 544 with its pixels intact.
             b[5] = '1';
             b.erase(32, 8);
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureDiskCache cache(folder.string(), 1 << 20);
        std::string bytes = c.entry(cache);
        // Storing the right picture first gives the file the very name load will look for; its
        // bytes are then replaced by the foreign ones.
        cache.store(smoke, 16, 0, wide.get());
        fs::path entry = onlyEntry();
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(cache.load(smoke, 16, 0), nullptr);
        EXPECT_FALSE(fs::exists(entry));
        cache.store(smoke, 16, 0, wide.get());
        EXPECT_TRUE(samePixels(cache.load(smoke, 16, 0).get(), wide.get()));
        // A new cache on the same folder counts 40 + 512 = 552 bytes, so the replacement is the
        // one entry there.
        EXPECT_EQ(PictureDiskCache(folder.string(), 1 << 20).bytesHeld(), 40u + 16 * 8 * 4);
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

TEST_F(PictureDiskCacheTest, KeepsPixelsByContentAndSize) {
    PictureDiskCache cache(folder.string(), 1 << 20);
    uint64_t content = PictureDiskCache::hash("<svg/>");
    EXPECT_NE(content, PictureDiskCache::hash("<svg />"));
    EXPECT_EQ(cache.load(content, 30, 0), nullptr);
    SurfacePtr p = picture(30, 20);
    cache.store(content, 30, 0, p.get());
    EXPECT_TRUE(cache.has(content, 30, 0));
    EXPECT_TRUE(samePixels(cache.load(content, 30, 0).get(), p.get()));
    EXPECT_EQ(cache.load(content, 31, 0), nullptr) << "another size";
    EXPECT_EQ(cache.load(content + 1, 30, 0), nullptr) << "another file";
    // A second start reads what the first kept.
    PictureDiskCache again(folder.string(), 1 << 20);
    EXPECT_TRUE(samePixels(again.load(content, 30, 0).get(), p.get()));
}

TEST_F(PictureDiskCacheTest, ADamagedEntryIsNeverDrawnAndGoes) {
    const uint64_t content = 42;
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
    };
    // The entry is 552 bytes long. Some cases change its length, while others keep it and alter a
    // single byte, which a check of the length alone would miss. The changed pixel is at byte 276,
    // well past the header.
    const Damage cases[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() - 5); }},
        {"cut in its header", [](std::string& b) { b.resize(10); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"a pixel changed", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
        {"another mark", [](std::string& b) { b[0] = 'X'; }},
        {"a longer tail", [](std::string& b) { b += "more"; }},
        {"its size changed in the header", [](std::string& b) { b[8] = char(b[8] + 1); }},
        {"another file's hash inside", [](std::string& b) { b[16] ^= 1; }},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        PictureDiskCache cache(folder.string(), 1 << 20);
        SurfacePtr p = picture(16, 8);
        cache.store(content, 16, 0, p.get());
        fs::path entry = onlyEntry();
        std::string bytes;
        {
            // The inner block closes this stream before the file is opened again for writing.
            std::ifstream in(entry, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        d.apply(bytes);
        // The temporary stream is flushed and closed at the end of this statement, so load sees
        // the finished file.
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(cache.load(content, 16, 0), nullptr);
        EXPECT_FALSE(fs::exists(entry)) << "removed, to be made again";
        cache.store(content, 16, 0, p.get());
        EXPECT_TRUE(samePixels(cache.load(content, 16, 0).get(), p.get()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

TEST_F(PictureDiskCacheTest, AHalfWrittenEntryIsNeverReadAndAnOldOneIsSweptAway) {
    PictureDiskCache cache(folder.string(), 1 << 20);
    SurfacePtr p = picture(16, 8);
    cache.store(7, 16, 0, p.get());
    fs::path entry = onlyEntry();
    fs::path part = entry.string() + ".part123";
    fs::rename(entry, part);  // as a writer leaves it when stopped before its rename
    EXPECT_EQ(cache.load(7, 16, 0), nullptr);
    // Set back an hour so that the leftover counts as old. The new cache below must have cleared
    // it by the time bytesHeld returns.
    fs::last_write_time(part, fs::file_time_type::clock::now() - std::chrono::hours(1));
    PictureDiskCache next(folder.string(), 1 << 20);
    EXPECT_EQ(next.bytesHeld(), 0u);
    EXPECT_FALSE(fs::exists(part));
}

TEST_F(PictureDiskCacheTest, BeyondItsCapTheEntriesUsedLongestAgoGo) {
    const uint64_t entryBytes = 40 + 16 * 16 * 4;
    PictureDiskCache cache(folder.string(), entryBytes * 3);
    SurfacePtr p = picture(16, 16);
    auto now = fs::file_time_type::clock::now();
    for (uint64_t content = 1; content <= 3; ++content) cache.store(content, 16, 0, p.get());
    // Last used ten minutes apart, then 1 read again: one of the other two is the oldest.
    int age = 3;
    // The order of a directory listing is unspecified, so which entry becomes 30, 20 or 10 minutes
    // old is unknown. Reading 1 again takes it out of the running, and the last check accepts the
    // loss of either 2 or 3.
    for (const auto& e : fs::directory_iterator(folder))
        fs::last_write_time(e.path(), now - std::chrono::minutes(10 * age--));
    ASSERT_NE(cache.load(1, 16, 0), nullptr);
    // Three entries fill the cap of 3192 bytes exactly, so a fourth pushes out one.
    cache.store(4, 16, 0, p.get());
    EXPECT_LE(cache.bytesHeld(), entryBytes * 3);
    EXPECT_TRUE(cache.has(1, 16, 0));
    EXPECT_TRUE(cache.has(4, 16, 0));
    EXPECT_EQ(cache.has(2, 16, 0) + cache.has(3, 16, 0), 1) << "one of the two left alone went";
}

TEST_F(PictureDiskCacheTest, AFolderThatCannotBeMadeKeepsNothing) {
    fs::create_directories(folder);
    std::ofstream(folder / "file") << "x";
    // A folder cannot be made below a regular file, whatever the user's rights. Storing must then
    // do nothing, without throwing, and loading must find nothing.
    PictureDiskCache cache((folder / "file" / "sub").string(), 1 << 20);
    SurfacePtr p = picture(4, 4);
    cache.store(1, 4, 0, p.get());
    EXPECT_EQ(cache.load(1, 4, 0), nullptr);
    EXPECT_TRUE(PictureDiskCache("", 1 << 20).folder().empty());
}

}  // namespace
}  // namespace tn
