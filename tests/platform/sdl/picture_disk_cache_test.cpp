/*
 * Checks a folder of decoded pictures keyed by content hash and requested size. Tests store
 * generated pixels, then load them through the same cache or a new one over the same folder, and
 * some alter the files in between. A load that finds nothing usable gives null, and storing again
 * must then work. The fixture's folder is shared by the steps of one test and removed after it.
 */
#include "platform/sdl/picture_disk_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    // The sum wraps at 256: byte 40 of row 1 with seed 0 is 280 + 13 = 293, stored as 37.
    // Neighbouring bytes and rows differ, so shifted or swapped data shows up.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x)
            static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8(x * 7 + y * 13 + seed);
    return s;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    // A null picture counts as different, so a failed load fails the expectation instead of
    // crashing the test.
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    // Rows are compared one by one over width x 4 bytes, because the two pitches may differ and
    // padding holds no picture data.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    return true;
}

class PictureDiskCacheTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("tn_pictures_" + std::to_string(::getpid()));
    // Cleaning up here also covers a test that a failed ASSERT ended early.
    ~PictureDiskCacheTest() override { fs::remove_all(folder); }

    // The one entry in the folder.
    fs::path onlyEntry() const {
        fs::path found;
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder)) found = e.path(), ++n;
        // A wrong count is reported but does not stop the test, which goes on with the last path
        // found, or an empty one.
        EXPECT_EQ(n, 1);
        return found;
    }
};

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
    // A 16 x 8 entry has 32 bytes of header and 512 of pixels, 544 in all. The middle byte, 272,
    // is therefore a pixel, while bytes 0, 8 and 16 lie in the header.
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
            // The inner block closes the reader before the same file is rewritten.
            std::ifstream in(entry, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        d.apply(bytes);
        // The unnamed stream is flushed and closed at the end of this statement, so the load below
        // sees the damaged bytes.
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(cache.load(content, 16, 0), nullptr);
        EXPECT_FALSE(fs::exists(entry)) << "removed, to be made again";
        cache.store(content, 16, 0, p.get());
        EXPECT_TRUE(samePixels(cache.load(content, 16, 0).get(), p.get()));
        // Each case starts with an empty folder, which onlyEntry relies on.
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
    // The leftover is made an hour old before the next cache opens the folder, since that opening
    // is what must sweep it away.
    fs::last_write_time(part, fs::file_time_type::clock::now() - std::chrono::hours(1));
    PictureDiskCache next(folder.string(), 1 << 20);
    EXPECT_EQ(next.bytesHeld(), 0u);
    EXPECT_FALSE(fs::exists(part));
}

TEST_F(PictureDiskCacheTest, BeyondItsCapTheEntriesUsedLongestAgoGo) {
    // One entry is 32 + 1024 = 1056 bytes, so the cap of 3168 holds exactly three and a fourth
    // must push one out.
    const uint64_t entryBytes = 32 + 16 * 16 * 4;
    PictureDiskCache cache(folder.string(), entryBytes * 3);
    SurfacePtr p = picture(16, 16);
    auto now = fs::file_time_type::clock::now();
    for (uint64_t content = 1; content <= 3; ++content) cache.store(content, 16, 0, p.get());
    // Last used ten minutes apart, then 1 read again: one of the other two is the oldest.
    int age = 3;
    // Directory order is unspecified, so any of the three may get the oldest time, 30 minutes ago.
    for (const auto& e : fs::directory_iterator(folder))
        fs::last_write_time(e.path(), now - std::chrono::minutes(10 * age--));
    // This load has to renew the entry's time of use. Without that, entry 1 could be the oldest
    // and be dropped by the next store.
    ASSERT_NE(cache.load(1, 16, 0), nullptr);
    cache.store(4, 16, 0, p.get());
    EXPECT_LE(cache.bytesHeld(), entryBytes * 3);
    EXPECT_TRUE(cache.has(1, 16, 0));
    EXPECT_TRUE(cache.has(4, 16, 0));
    EXPECT_EQ(cache.has(2, 16, 0) + cache.has(3, 16, 0), 1) << "one of the two left alone went";
}

TEST_F(PictureDiskCacheTest, AFolderThatCannotBeMadeKeepsNothing) {
    fs::create_directories(folder);
    // A regular file stands where a parent folder is needed, so creating the folder below it must
    // fail.
    std::ofstream(folder / "file") << "x";
    PictureDiskCache cache((folder / "file" / "sub").string(), 1 << 20);
    SurfacePtr p = picture(4, 4);
    cache.store(1, 4, 0, p.get());
    EXPECT_EQ(cache.load(1, 4, 0), nullptr);
    EXPECT_TRUE(PictureDiskCache("", 1 << 20).folder().empty());
}

}  // namespace
}  // namespace tn
