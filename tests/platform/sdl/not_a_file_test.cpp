// A pipe where the game expects a file: every reader and writer answers at once with an error
// instead of waiting for ever for the pipe's other end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/services/prefs.h"
#include "platform/host/game_host.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/picture_disk_cache.h"
#include "platform/sdl/sdl_files.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

// Runs `use` on a thread of its own. Should it still be waiting after a while, the pipe's other
// end is opened and drained until it returns: the case fails instead of hanging the tests.
bool answersWithoutWaiting(const fs::path& pipe, const std::function<void()>& use) {
    std::signal(SIGPIPE, SIG_IGN);  // a writer set free may find its reader gone
    auto done = std::async(std::launch::async, use);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
    const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    char buffer[4096];
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {
        }
    if (fd >= 0) ::close(fd);
    return false;
}

class NotAFile : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "art");
        fs::create_directories(dir / "cache");
    }
    void TearDown() override {
        Log::setEcho(true);
        fs::remove_all(dir);
    }
    // A pipe at `name` in the folder.
    fs::path pipe(const std::string& name) {
        fs::path at = dir / name;
        fs::remove(at);
        EXPECT_EQ(::mkfifo(at.c_str(), 0600), 0) << at;
        return at;
    }

    const fs::path dir =
        fs::path(::testing::TempDir()) / ("tn_not_a_file_" + std::to_string(::getpid()));
};

TEST_F(NotAFile, APipeIsRefusedAtOnceWhereverAFileIsRead) {
    std::ofstream(dir / "scenes/Pipe Sprite.yaml") << "scene: Pipe Sprite\nassets:\n  sprites:\n   "
                                                      " pipe: {file: art/pipe.svg, size: [1, 1]}\n";
    struct Case {
        const char* what;
        std::string pipe;                  // where the pipe is, in the folder
        std::function<std::string()> use;  // what it answers
        const char* says;                  // part of the answer
    };
    const std::string scenes = (dir / "scenes").string();
    const Case cases[] = {
        {"a scene file, loaded by its name", "scenes/Pipe.yaml",
         [&] {
             std::string error;
             EXPECT_EQ(sceneFactory({dir.string()})("Pipe", error), nullptr);
             return error;
         },
         "Pipe.yaml: cannot open the file"},
        {"a scene file, read through SDL", "scenes/Pipe.yaml",
         [&] {
             std::string error;
             EXPECT_EQ(SceneLoader(dir.string(), sdlFiles()).load("Pipe", error), nullptr);
             return error;
         },
         "Pipe.yaml: cannot open the file"},
        {"a picture a scene names", "art/pipe.svg",
         [&] {
             std::string error;
             EXPECT_EQ(SceneLoader(dir.string(), sdlFiles()).load("Pipe Sprite", error), nullptr);
             return error;
         },
         "no file 'art/pipe.svg' in the content folder"},
        {"an asset read whole", "art/pipe.svg",
         [&] { return diskFiles()->read((dir / "art/pipe.svg").string()) ? "read" : "none"; },
         "none"},
        {"a cache entry", "cache/0000000000000007-4x4.pixels",
         [&] {
             PictureDiskCache cache((dir / "cache").string(), PictureDiskCache::kDefaultCap);
             EXPECT_TRUE(cache.has(7, 4, 4)) << "the pipe is where the entry would be";
             return cache.load(7, 4, 4) ? "drawn" : "none";
         },
         "none"},
        {"a screenshot", "shot.png",
         [&] {
             HostOptions o;
             o.contentDirs = {std::string(TN_TEST_DIR) + "/platform/sdl/fixtures"};
             o.scene = "Window Room";
             GameHost host(o);
             OffscreenRenderer shooter(host);
             std::string error;
             EXPECT_TRUE(host.start(error)) << error;
             EXPECT_FALSE(shooter.save((dir / "shot.png").string(), error));
             return error;
         },
         "shot.png: is not a regular file"},
        // A pipe left at this process's own name for the new copy is cleared, never waited on.
        {"the preferences' new copy", "prefs.tmp-" + std::to_string(::getpid()),
         [&] {
             Preferences prefs((dir / "prefs").string());
             prefs.setInt("LevelPassed", 1);
             return fs::exists(dir / "prefs") ? "written" : "not written";
         },
         "written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path at = pipe(c.pipe);
        std::string answer;
        EXPECT_TRUE(answersWithoutWaiting(at, [&] { answer = c.use(); }));
        EXPECT_NE(answer.find(c.says), std::string::npos) << answer;
        fs::remove(at);
    }
}

}  // namespace
}  // namespace tn
