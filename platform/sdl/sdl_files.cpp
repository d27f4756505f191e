#include "platform/sdl/sdl_files.h"

#include <SDL.h>

#include <memory>

#include "engine/core/regular_file.h"

namespace tn {
namespace {

struct RwClose {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwClose>;

// A file of the package's assets on a phone (never a pipe); any other path is opened only when
// it is a regular file.
RwPtr openFile(const std::string& path) {
#ifdef __ANDROID__
    if (!path.empty() && path[0] != '/') return RwPtr(SDL_RWFromFile(path.c_str(), "rb"));
#endif
    std::string error;
    FileHandle file = openRegularFile(path, error);
    if (!file) return nullptr;
    RwPtr rw(SDL_RWFromFP(file.get(), SDL_TRUE));
    if (rw) static_cast<void>(file.release());
    return rw;
}

class SdlFiles final : public FileSource {
public:
    bool has(const std::string& path) const override {
        RwPtr rw = openFile(path);
        if (!rw) return false;
        // A folder opens on some systems but gives nothing to read.
        const Sint64 size = SDL_RWsize(rw.get());
        char first = 0;
        return size == 0 || (size > 0 && SDL_RWread(rw.get(), &first, 1, 1) == 1);
    }

    std::optional<std::string> read(const std::string& path) const override {
        RwPtr rw = openFile(path);
        if (!rw) return std::nullopt;
        const Sint64 size = SDL_RWsize(rw.get());
        if (size < 0 || size > static_cast<Sint64>(kLargestContentFile)) return std::nullopt;
        std::string bytes(static_cast<size_t>(size), '\0');
        for (size_t at = 0; at < bytes.size();) {
            const size_t n = SDL_RWread(rw.get(), bytes.data() + at, 1, bytes.size() - at);
            if (n == 0) return std::nullopt;
            at += n;
        }
        return bytes;
    }
};

}  // namespace

FileSourceRef sdlFiles() {
    static const FileSourceRef files = std::make_shared<SdlFiles>();
    return files;
}

}  // namespace tn
