/*
 * Picks, by kind of device, the preferences file and the reader for the content. Whichever step
 * fails on the way to the preferences folder, the answer is the same empty string.
 */
#include "platform/sdl/device_paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/sdl_files.h"

namespace tn {
namespace {

constexpr const char* kFolder = "TidyNest";
constexpr const char* kFile = "prefs.txt";

std::string desktopPrefsPath() {
    namespace fs = std::filesystem;
    fs::path base;
    // A variable set to nothing counts as unset. With only HOME=/home/me the file is
    // /home/me/.local/share/TidyNest/prefs.txt.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".local/share";
    else
        return {};
    fs::path dir = base / kFolder;
    std::error_code ec;
    // With an error code a failure is reported instead of thrown; a folder that already exists is
    // no error.
    fs::create_directories(dir, ec);
    return ec ? std::string() : (dir / kFile).string();
}

// SDL makes the folder; on a phone it is the app's internal files folder, whatever the names.
std::string phonePrefsPath() {
    char* dir = SDL_GetPrefPath(kFolder, kFolder);
    if (!dir) return {};
    // SDL's path already ends in a separator. It is copied before SDL_free() releases it.
    std::string path = std::string(dir) + kFile;
    SDL_free(dir);
    return path;
}

}  // namespace

std::string prefsPath(DeviceKind device) {
    return device == DeviceKind::Phone ? phonePrefsPath() : desktopPrefsPath();
}

FileSourceRef contentFiles(DeviceKind device) {
    return device == DeviceKind::Phone ? sdlFiles() : diskFiles();
}

}  // namespace tn
