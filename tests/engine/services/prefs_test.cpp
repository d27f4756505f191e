/*
 * Checks the integer key-value store, in memory and on disk. The file holds a header line and then
 * one key=value line per entry; each set writes it, and opening a store reads it back. The tests
 * cover what happens when the file is missing, damaged, too large, not a regular file, not
 * writable or cut off by a kill. The fixture gives each test an empty folder and captures the log,
 * since the log is where the store reports trouble.
 */
#include "engine/services/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "tests/engine/services/log_capture.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folder. Removing it first clears leftovers of an earlier run that had the same
        // id.
        dir = fs::temp_directory_path() /
              ("tn-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.txt").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string read(const fs::path& file) {
        // Binary mode on reading and writing keeps line ends as they are, which the byte
        // comparisons rely on.
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted for comparison.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::string path;
    test::LogCapture log;
};

TEST(PrefsTest, KeysReadWriteAndDeleteInMemory) {
    Preferences p;
    EXPECT_EQ(p.getInt("LevelPassed"), 0);
    EXPECT_EQ(p.getInt("LevelPassed", 7), 7);
    EXPECT_FALSE(p.hasKey("LevelPassed"));

    p.setInt("LevelPassed", 3);
    p.setInt("LevelPassed", 4);
    p.setInt("Consent", 0);
    EXPECT_EQ(p.getInt("LevelPassed", 7), 4);
    EXPECT_TRUE(p.hasKey("Consent"));  // a stored 0 is still present
    EXPECT_EQ(p.all(), (std::map<std::string, int>{{"Consent", 0}, {"LevelPassed", 4}}));

    p.deleteKey("Consent");
    // Deleting a key that does not exist does nothing.
    p.deleteKey("never written");
    EXPECT_FALSE(p.hasKey("Consent"));
    EXPECT_EQ(p.all(), (std::map<std::string, int>{{"LevelPassed", 4}}));
}

TEST_F(PrefsFileTest, RoundTripKeepsEveryKeyAndValue) {
    const std::map<std::string, int> expected = {
        {"LevelPassed", 4},
        {"odd key: #!?\"' ü", INT_MAX},
        {" spaced ", INT_MIN},
        {"ConsentSet", 0},
        {"x", -1},
    };
    {
        Preferences p(path);
        for (auto& [key, value] : expected) p.setInt(key, value);
        p.setInt("dropped", 9);
        p.deleteKey("dropped");
    }
    Preferences again(path);
    EXPECT_EQ(again.all(), expected);
    EXPECT_EQ(read(path).rfind("tidynest-prefs 1\n", 0), 0u);
    EXPECT_EQ(files(), std::vector<std::string>{"prefs.txt"});  // no temporary file left
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsFileTest, MissingFileIsAnEmptyStoreWrittenOnFirstSet) {
    Preferences p(path);
    EXPECT_TRUE(p.all().empty());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(log.lines.empty());
    p.setInt("Video1", 1);
    // The second store reads the value while the first is still open: setInt writes at once, not
    // when the store is destroyed.
    EXPECT_EQ(Preferences(path).getInt("Video1"), 1);
}

TEST_F(PrefsFileTest, BadKeysAreRefusedAndLogged) {
    Preferences p(path);
    // '=' ends the key and a line break ends the entry, so neither can be part of a key. The
    // explicit length keeps the NUL character in the last string, which would otherwise end before
    // it.
    const std::string keys[] = {
        "", "a=b", "=", "line\nbreak", "tab\there", std::string("nul\0", 4)};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        log.lines.clear();
        p.setInt(key, 1);
        EXPECT_FALSE(p.hasKey(key));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(PrefsFileTest, DamagedFileIsMovedAsideReportedOnceAndReplaced) {
    const std::string header = "tidynest-prefs 1\n";
    // One bad line rejects the whole file, including valid lines before it. A last line without a
    // line break counts as cut off, because "b=2" might be the start of "b=25".
    const std::pair<const char*, std::string> cases[] = {
        {"bad header", "tidynest-prefs 2\na=1\n"},
        {"no header", "a=1\n"},
        {"empty file", ""},
        {"line without '='", header + "a1\n"},
        {"empty key", header + "=1\n"},
        {"non-integer", header + "a=one\n"},
        {"empty value", header + "a=\n"},
        {"trailing junk", header + "a=1 \n"},
        {"plus sign", header + "a=+1\n"},
        {"out of range", header + "a=99999999999\n"},
        {"cut-off last line", header + "a=1\nb=2"},
        {"repeated key", header + "a=1\na=2\n"},
        {"windows line ends", "tidynest-prefs 1\r\na=1\r\n"},
    };
    for (auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A fresh folder per case, so that the number of the copy starts at 1 again.
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(text);
        log.lines.clear();

        Preferences p(path);
        EXPECT_TRUE(p.all().empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
        EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt.damaged-1"}));
        EXPECT_EQ(read(dir / "prefs.txt.damaged-1"), text);

        p.setInt("a", 5);
        EXPECT_EQ(Preferences(path).all(), (std::map<std::string, int>{{"a", 5}}));
    }
}

// Opening the store is enough to move a damaged file. Each copy takes the next free number, so the
// first one keeps its content.
TEST_F(PrefsFileTest, EarlierDamagedCopiesAreNeverOverwritten) {
    for (int n = 1; n <= 3; ++n) {
        write("garbage " + std::to_string(n) + "\n");
        Preferences p(path);
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt.damaged-1", "prefs.txt.damaged-2",
                                                 "prefs.txt.damaged-3"}));
    EXPECT_EQ(read(dir / "prefs.txt.damaged-1"), "garbage 1\n");
    EXPECT_EQ(read(dir / "prefs.txt.damaged-3"), "garbage 3\n");
}

// A folder, a device or a pipe at the path is no file of ours: it is never read (a device or a
// pipe would be read without end, or block), renamed or written; play goes on in memory.
TEST_F(PrefsFileTest, WhatIsNoRegularFileIsLeftAloneAndPlayStaysInMemory) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
        {"an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all deletes a symbolic link itself and does not follow it, so the device is
        // untouched.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(path);
        log.lines.clear();
        // Returning from the constructor is part of the test: reading the device would not end,
        // and opening the pipe could block.
        Preferences p(path);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("in memory only"), std::string::npos) << log.lines[0];
        p.setInt("a", 1);
        EXPECT_EQ(p.getInt("a"), 1);
        EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt"})) << "nothing renamed or written";
    }
}

TEST_F(PrefsFileTest, OversizedFileIsMovedAsideUnread) {
    // The 17 bytes of the header push the file just over the limit of 64 * 1024 bytes.
    std::string huge = "tidynest-prefs 1\n" + std::string(64 * 1024, '#');
    write(huge);
    Preferences p(path);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("larger than 64 KiB"), std::string::npos) << log.lines[0];
    EXPECT_EQ(read(dir / "prefs.txt.damaged-1"), huge);
    EXPECT_TRUE(p.all().empty());
}

TEST_F(PrefsFileTest, StaleTemporaryFileIsClearedAtStart) {
    write("tidynest-prefs 1\na=3\n");
    // The leftover holds a cut-off entry, but it is deleted without being read or reported; the
    // main file still has the last complete state.
    std::ofstream(path + ".tmp") << "tidynest-prefs 1\na=";  // a kill in the middle of a write
    Preferences p(path);
    EXPECT_EQ(p.getInt("a"), 3);
    EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt"}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsFileTest, FailedWriteIsLoggedAndKeepsTheValueInMemory) {
    // The parent folder does not exist, and the store does not create it. Opening logs nothing, as
    // for a missing file; the one line comes from setInt.
    Preferences p((dir / "no such folder" / "prefs.txt").string());
    p.setInt("a", 2);
    EXPECT_EQ(p.getInt("a"), 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("could not be written"), std::string::npos);
}

// Kills a writing child at random moments: every time, the file must load whole, with values
// from one of the child's complete writes.
TEST_F(PrefsFileTest, KillDuringWriteNeverDamagesTheFile) {
    const unsigned seed = std::random_device{}();
    // Printed on failure, so the same delays can be used again, though the exact moment of the
    // kill still depends on scheduling.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int previous = 0;
    for (int round = 0; round < 10; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child carries on from the counter the last round left. It leaves through _exit, so
        // neither the fixture's teardown nor other exit handlers run there and delete the folder
        // the parent is using. The 5 s limit ends it even if nobody kills it.
        if (pid == 0) {
            ::close(ready[0]);
            Preferences p(path);
            int v = p.getInt("counter");
            auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            for (bool first = true; std::chrono::steady_clock::now() < stop; first = false) {
                ++v;
                p.setInt("counter", v);
                p.setInt("twice", 2 * v);
                p.setInt("key " + std::to_string(v % 37), v);
                // Sent once, after the first full set of three writes. Without this signal the
                // kill could come before any write, and the counter would not have grown.
                if (first && ::write(ready[1], "x", 1) != 1) break;
            }
            ::_exit(0);
        }
        // Ends the child when a failed ASSERT leaves the loop body early.
        struct Reaper {
            pid_t pid;
            ~Reaper() {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        } reaper{pid};
        ::close(ready[1]);
        char c = 0;
        // The parent has closed its own write end, so if the child dies first this read returns 0
        // instead of blocking.
        ssize_t got = ::read(ready[0], &c, 1);
        ::close(ready[0]);
        ASSERT_EQ(got, 1) << "the child wrote nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child finished before it was killed";

        SCOPED_TRACE("round " + std::to_string(round));
        Preferences p(path);
        // What the child logged stays in its own memory, so a line here comes from loading the
        // file.
        ASSERT_TRUE(log.lines.empty()) << log.lines[0];
        const int counter = p.getInt("counter");
        EXPECT_GT(counter, previous);
        const int twice = p.getInt("twice");
        // The counter is written before its double, so a kill between the two leaves the double of
        // the round before: with counter 8, either 16 or 14.
        EXPECT_TRUE(twice == 2 * counter || twice == 2 * (counter - 1)) << counter << " " << twice;
        for (auto& [key, value] : p.all()) {
            if (key.rfind("key ", 0) != 0) continue;
            EXPECT_LE(value, counter) << key;
            // The value v is stored under v % 37, so 40 belongs to "key 3"; a mismatch would mean
            // mixed-up entries. Reusing 37 keys also keeps the file small.
            EXPECT_EQ(key, "key " + std::to_string(value % 37));
        }
        previous = counter;
    }
    auto names = files();
    std::erase(names, "prefs.txt.tmp");  // a kill may leave the unfinished temporary file
    EXPECT_EQ(names, std::vector<std::string>{"prefs.txt"});
}

}  // namespace
}  // namespace tn
