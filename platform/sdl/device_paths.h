#pragma once
#include <string>

#include "engine/core/file_source.h"

// Where the game reads its content and keeps its progress on each kind of device.
namespace tn {

enum class DeviceKind { Desktop, Phone };

#if defined(__ANDROID__)
constexpr DeviceKind kThisDevice = DeviceKind::Phone;
#else
constexpr DeviceKind kThisDevice = DeviceKind::Desktop;
#endif

// The preferences file, its folder made: on the desktop `$XDG_DATA_HOME/TidyNest/prefs.txt`
// (`~/.local/share` without it); on a phone `prefs.txt` in the app's own files folder
// (SDL_GetPrefPath). Empty when there is no such folder: progress then lives in memory.
std::string prefsPath(DeviceKind device = kThisDevice);

// The content: files of the machine on the desktop; on a phone the package's assets, which
// only SDL's reader opens.
FileSourceRef contentFiles(DeviceKind device = kThisDevice);

}  // namespace tn
