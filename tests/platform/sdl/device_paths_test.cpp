#include "platform/sdl/device_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/services/prefs.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

// Sets (or, with none, clears) an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct PathCase {
    const char* what;
    DeviceKind device;
    std::optional<std::string> xdg, home;
    std::string expected;  // under the test's folder; empty: no file, progress in memory
};

TEST(PrefsPath, DesktopFollowsXdgAndAPhoneTakesSdlsFolder) {
    const fs::path root =
        fs::path(::testing::TempDir()) / ("prefs-path-" + std::to_string(::getpid()));
    const std::string r = root.string();
    const PathCase cases[] = {
        {"desktop, XDG", DeviceKind::Desktop, r + "/xdg", r + "/home", "xdg/TidyNest/prefs.txt"},
        {"desktop, no XDG", DeviceKind::Desktop, std::nullopt, r + "/home",
         "home/.local/share/TidyNest/prefs.txt"},
        {"desktop, empty XDG", DeviceKind::Desktop, "", r + "/home",
         "home/.local/share/TidyNest/prefs.txt"},
        {"desktop, neither", DeviceKind::Desktop, std::nullopt, std::nullopt, ""},
        // Here SDL's folder follows XDG as well; on a phone it is the app's files folder.
        {"phone", DeviceKind::Phone, r + "/xdg", r + "/home", "xdg/TidyNest/TidyNest/prefs.txt"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        const std::string path = prefsPath(c.device);
        EXPECT_EQ(path, c.expected.empty() ? "" : r + "/" + c.expected);
        if (path.empty()) continue;
        EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path()));
        // The store writes there as everywhere: atomically, and read back on the next run.
        Preferences(path).setInt("LevelPassed", 3);
        EXPECT_EQ(Preferences(path).getInt("LevelPassed"), 3);
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
    fs::remove_all(root);
}

TEST(ContentFiles, BothDevicesReadTheContentFolder) {
    const std::string file = std::string(TN_CONTENT_DIR) + "/scenes/LoadingScene.yaml";
    const auto disk = diskFiles()->read(file);
    ASSERT_TRUE(disk);
    for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Phone})
        EXPECT_EQ(contentFiles(device)->read(file), disk);
}

}  // namespace
}  // namespace tn
