#include "engine/services/prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

#include "tests/engine/services/log_capture.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

// A forked process running a check; it reports what went wrong (nothing when all went well).
class Child {
public:
    explicit Child(const std::function<std::string()>& body) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(out[0]);
            std::string wrong = body();
            ssize_t n = ::write(out[1], wrong.data(), wrong.size());
            ::_exit(n == ssize_t(wrong.size()) ? 0 : 1);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { finish(); }

    // Waits for the child; returns what it reported.
    std::string finish() {
        if (pid_ <= 0) return "no child process";
        std::string wrong;
        char buffer[256];
        for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;)
            wrong.append(buffer, size_t(n));
        ::close(out_);
        int status = 0;
        ::waitpid(std::exchange(pid_, 0), &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) wrong += " (the child did not finish)";
        return wrong;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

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
    EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt", "prefs.txt.lock"}))
        << "no temporary file left";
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

// A damaged file is kept as it was beside the path and replaced by its good lines, each line
// read on its own.
TEST_F(PrefsFileTest, DamagedFileIsKeptAsideReportedOnceAndReplacedByItsGoodLines) {
    using Keys = std::map<std::string, int>;
    const std::string header = "tidynest-prefs 1\n";
    struct Case {
        const char* name;
        std::string text;
        const char* what;  // in the log line
        Keys kept;
    };
    const Case cases[] = {
        {"bad header", "tidynest-prefs 2\na=1\n", "unknown header", {}},
        {"no header", "a=1\n", "unknown header", {}},
        {"empty file", "", "empty file", {}},
        {"line without '='", header + "a1\n", "line 2 is not key=value", {}},
        {"empty key", header + "=1\n", "line 2 is not key=value", {}},
        {"non-integer", header + "a=one\n", "line 2 has no integer value", {}},
        {"empty value", header + "a=\n", "line 2 has no integer value", {}},
        {"trailing junk", header + "a=1 \n", "line 2 has no integer value", {}},
        {"plus sign", header + "a=+1\n", "line 2 has no integer value", {}},
        {"out of range", header + "a=99999999999\n", "line 2 has no integer value", {}},
        {"cut-off last line", header + "a=1\nb=2", "line 3 is cut off", {{"a", 1}}},
        {"repeated key", header + "a=1\na=2\n", "line 3 repeats key a", {{"a", 1}}},
        {"windows line ends", "tidynest-prefs 1\r\na=1\r\n", "unknown header", {}},
        {"one bad line among good ones",
         header + "LevelPassed=3\nVideo1=x\nConsent=1\n",
         "line 3 has no integer value",
         {{"LevelPassed", 3}, {"Consent", 1}}},
        {"several bad lines",
         header + "a=1\n\x01=2\nb=2\nc\n",
         "line 3 is not key=value (2 bad lines in all)",
         {{"a", 1}, {"b", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(c.text);
        log.lines.clear();

        Preferences p(path);
        EXPECT_EQ(p.all(), c.kept);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path + " is damaged (" + c.what + ")"), std::string::npos)
            << log.lines[0];
        EXPECT_EQ(files(),
                  (std::vector<std::string>{"prefs.txt", "prefs.txt.damaged-1", "prefs.txt.lock"}));
        EXPECT_EQ(read(dir / "prefs.txt.damaged-1"), c.text);
        EXPECT_EQ(Preferences(path).all(), c.kept) << "the good lines are written back at once";
        EXPECT_EQ(log.lines.size(), 1u) << "what was written back is sound";

        p.setInt("a", 5);
        Keys after = c.kept;
        after["a"] = 5;
        EXPECT_EQ(Preferences(path).all(), after);
    }
}

// Where the file cannot be kept aside (here nothing can be locked), a damaged file is named in
// the log, left as it is and never written over; its good lines are played in memory.
TEST_F(PrefsFileTest, DamagedFileThatCannotBeMovedAsideIsLeftAsItIs) {
    const std::string text = "tidynest-prefs 1\nLevelPassed=2\nVideo1=x\n";
    write(text);
    fs::create_directory(path + ".lock");
    Preferences p(path);
    EXPECT_EQ(p.all(), (std::map<std::string, int>{{"LevelPassed", 2}}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path + " is damaged (line 3 has no integer value) and could "
                                       "not be moved aside"),
              std::string::npos)
        << log.lines[0];
    p.setInt("Consent", 1);
    EXPECT_EQ(p.getInt("Consent"), 1);
    EXPECT_EQ(log.lines.size(), 1u) << "the same failure is reported once";
    EXPECT_EQ(read(path), text);
    EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt", "prefs.txt.lock"}));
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
    std::string huge = "tidynest-prefs 1\n" + std::string(size_t{64} * 1024, '#');
    write(huge);
    Preferences p(path);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("larger than 64 KiB"), std::string::npos) << log.lines[0];
    EXPECT_EQ(read(dir / "prefs.txt.damaged-1"), huge);
    EXPECT_TRUE(p.all().empty());
}

// A kill between writing a temporary file and renaming it leaves it behind; a start clears
// those of processes that are gone, never one a live process is about to rename.
TEST_F(PrefsFileTest, AStartClearsOnlyTheTemporaryFilesOfProcessesThatAreGone) {
    write("tidynest-prefs 1\na=3\n");
    Child gone([] { return std::string(); });
    const pid_t gonePid = gone.pid();
    ASSERT_EQ(gone.finish(), "");
    int hold[2];
    ASSERT_EQ(::pipe(hold), 0);
    Child live([&] {
        ::close(hold[1]);
        char c = 0;
        return ::read(hold[0], &c, 1) == 0 ? std::string() : "not released";
    });
    ::close(hold[0]);
    const std::string goneTemp = "prefs.txt.tmp-" + std::to_string(gonePid);
    const std::string liveTemp = "prefs.txt.tmp-" + std::to_string(live.pid());
    std::ofstream(dir / goneTemp) << "tidynest-prefs 1\na=";  // killed in the middle of a write
    std::ofstream(dir / liveTemp) << "tidynest-prefs 1\na=4\n";
    {
        // While a process writes, a start clears nothing: the writer may not be one it can see.
        const int held = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        Preferences p(path);
        ::close(held);
        std::vector<std::string> all = {"prefs.txt", "prefs.txt.lock", goneTemp, liveTemp};
        std::sort(all.begin(), all.end());
        EXPECT_EQ(files(), all);
    }
    Preferences p(path);
    EXPECT_EQ(p.getInt("a"), 3);
    EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt", "prefs.txt.lock", liveTemp}));
    EXPECT_TRUE(log.lines.empty());
    ::close(hold[1]);
    EXPECT_EQ(live.finish(), "");
}

// A process that holds the file's lock and does not let go (stopped in a debugger, stuck on a
// slow disk) does not freeze this one: the write waits a moment, is put off and logged, and the
// change goes to the file with the next write once the lock is free.
TEST_F(PrefsFileTest, ALockHeldByAnotherProcessPutsTheWriteOffWithoutFreezing) {
    Preferences p(path);
    p.setInt("LevelPassed", 1);
    int hold[2];
    int held[2];
    ASSERT_EQ(::pipe(hold), 0);
    ASSERT_EQ(::pipe(held), 0);
    Child holder([&] {
        ::close(hold[1]);
        ::close(held[0]);
        const int fd = ::open((path + ".lock").c_str(), O_RDWR);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return std::string("no lock");
        char c = 1;
        if (::write(held[1], &c, 1) != 1) return std::string("no word");
        return ::read(hold[0], &c, 1) == 0 ? std::string() : "not released";
    });
    ::close(hold[0]);
    ::close(held[1]);
    char c = 0;
    ASSERT_EQ(::read(held[0], &c, 1), 1);
    ::alarm(30);  // a write that waits for ever fails here instead of hanging the suite
    p.setInt("LevelPassed", 2);
    ::alarm(0);
    EXPECT_EQ(p.getInt("LevelPassed"), 2);
    EXPECT_EQ(Preferences(path).getInt("LevelPassed"), 1) << "nothing written under the lock";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("is held by another process"), std::string::npos) << log.lines[0];
    ::close(hold[1]);
    ::close(held[0]);
    EXPECT_EQ(holder.finish(), "");
    p.setInt("Consent", 1);
    EXPECT_EQ(Preferences(path).all(),
              (std::map<std::string, int>{{"Consent", 1}, {"LevelPassed", 2}}));
}

// Two stores on one file, as two windows or the game and a backup would be: each write keeps
// what the other wrote, and of two changes of one key the one written last stays.
TEST_F(PrefsFileTest, TwoStoresOnOneFileKeepEachOthersChanges) {
    Preferences a(path);
    Preferences b(path);
    a.setInt("LevelPassed", 1);
    b.setInt("Video1", 1);  // b never read LevelPassed
    a.setInt("IsWeRated", 1);
    b.setInt("LevelPassed", 3);
    a.setInt("Consent", 1);  // a still holds LevelPassed 1, which it did not change again
    b.setInt("Extra", 1);
    a.deleteKey("Extra");  // a never held it
    b.setInt("Video2", 1);
    const std::map<std::string, int> expected = {
        {"Consent", 1}, {"IsWeRated", 1}, {"LevelPassed", 3}, {"Video1", 1}, {"Video2", 1}};
    EXPECT_EQ(Preferences(path).all(), expected);
    EXPECT_EQ(b.all(), expected) << "a write brings in what the others wrote";
    EXPECT_TRUE(log.lines.empty());
}

// Processes writing interleaved keys while others start on the same file: no write fails and
// every process finds each of its writes in the file.
TEST_F(PrefsFileTest, ProcessesWritingTogetherLoseNoWrite) {
    constexpr int kProcesses = 3;
    constexpr int kWrites = 300;
    constexpr int kKeys = 7;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<std::unique_ptr<Child>> children;
    children.reserve(kProcesses);
    for (int k = 0; k < kProcesses; ++k) {
        children.push_back(std::make_unique<Child>([&, k]() -> std::string {
            ::close(go[1]);
            char c = 0;
            if (::read(go[0], &c, 1) != 0) return "not started";
            const std::string own = "writer " + std::to_string(k);
            Preferences p(path);
            for (int i = 1; i <= kWrites; ++i) {
                p.setInt(own, i);
                p.setInt(own + " key " + std::to_string(i % kKeys), i);
                if (i % 10 != 0) continue;
                const int found = Preferences(path).getInt(own);  // a start, too
                if (found != i)
                    return own + " wrote " + std::to_string(i) + ", found " + std::to_string(found);
            }
            return log.lines.empty() ? std::string() : log.lines[0];
        }));
    }
    ::close(go[0]);
    ::close(go[1]);
    for (auto& child : children) EXPECT_EQ(child->finish(), "");

    std::map<std::string, int> expected;
    for (int k = 0; k < kProcesses; ++k) {
        const std::string own = "writer " + std::to_string(k);
        expected[own] = kWrites;
        for (int i = kWrites - kKeys + 1; i <= kWrites; ++i)
            expected[own + " key " + std::to_string(i % kKeys)] = i;
    }
    EXPECT_EQ(Preferences(path).all(), expected);
    EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt", "prefs.txt.lock"}));
}

// A file that cannot be opened is no damaged file: it stays where it is, untouched by writes
// while it cannot be read, and its keys join those of the game at the first write that can.
TEST_F(PrefsFileTest, FileThatCannotBeOpenedIsKeptAndMergedOnceReadable) {
    struct Case {
        const char* what;
        // Make opening the file fail in this process, and let it succeed again.
        std::function<std::string()> block;
        std::function<void()> unblock;
    };
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const Case cases[] = {
        {"permission denied",
         [&] {
             // The superuser reads any file: drop to an ordinary user owning the folder.
             constexpr uid_t kUser = 65534;
             if (::geteuid() == 0 && (::chown(dir.c_str(), kUser, kUser) != 0 ||
                                      ::chown(path.c_str(), kUser, kUser) != 0 ||
                                      ::setgid(kUser) != 0 || ::setuid(kUser) != 0))
                 return std::string("cannot become an ordinary user");
             return ::chmod(path.c_str(), 0) == 0 ? std::string() : "cannot chmod";
         },
         [&] { ::chmod(path.c_str(), 0600); }},
        {"too many open files",
         [&] {
             // The lowest free descriptor number becomes the limit: no new one opens.
             int probe = ::open("/dev/null", O_RDONLY);
             ::close(probe);
             rlimit none = limit;
             none.rlim_cur = rlim_t(probe);
             return ::setrlimit(RLIMIT_NOFILE, &none) == 0 ? std::string() : "cannot set limit";
         },
         [&] { ::setrlimit(RLIMIT_NOFILE, &limit); }},
    };
    const std::string text = "tidynest-prefs 1\nLevelPassed=3\nVideo1=1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(text);
        log.lines.clear();
        Child child([&]() -> std::string {
            if (std::string wrong = c.block(); !wrong.empty()) return wrong;
            Preferences p(path);
            if (log.lines.size() != 1 || log.lines[0].find("left where it is") == std::string::npos)
                return "on load: " + (log.lines.empty() ? "no line" : log.lines[0]);
            if (!p.all().empty()) return "keys from a file that was not read";
            p.setInt("Video2", 1);  // cannot read the file: must not replace it
            c.unblock();
            if (read(path) != text) return "the file was replaced while it could not be read";
            if (p.getInt("Video2") != 1) return "the change was not kept in memory";
            p.setInt("Consent", 1);
            if (p.getInt("LevelPassed") != 3) return "the file was not read at the next write";
            return {};
        });
        EXPECT_EQ(child.finish(), "");
        EXPECT_EQ(Preferences(path).all(),
                  (std::map<std::string, int>{
                      {"Consent", 1}, {"LevelPassed", 3}, {"Video1", 1}, {"Video2", 1}}));
        EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt", "prefs.txt.lock"}));
    }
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
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int previous = 0;
    for (int round = 0; round < 10; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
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
                if (first && ::write(ready[1], "x", 1) != 1) break;
            }
            ::_exit(0);
        }
        struct Reaper {
            pid_t pid;
            ~Reaper() {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        } reaper{pid};
        ::close(ready[1]);
        char c = 0;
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
        ASSERT_TRUE(log.lines.empty()) << log.lines[0];
        const int counter = p.getInt("counter");
        EXPECT_GT(counter, previous);
        const int twice = p.getInt("twice");
        EXPECT_TRUE(twice == 2 * counter || twice == 2 * (counter - 1)) << counter << " " << twice;
        for (auto& [key, value] : p.all()) {
            if (key.rfind("key ", 0) != 0) continue;
            EXPECT_LE(value, counter) << key;
            EXPECT_EQ(key, "key " + std::to_string(value % 37));
        }
        previous = counter;
    }
    // The last start cleared what the killed child left of its temporary file.
    EXPECT_EQ(files(), (std::vector<std::string>{"prefs.txt", "prefs.txt.lock"}));
}

}  // namespace
}  // namespace tn
