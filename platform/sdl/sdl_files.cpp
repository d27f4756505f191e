#include "platform/sdl/sdl_files.h"

#include <SDL.h>

#include <memory>

namespace tn {
namespace {

struct RwClose {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwClose>;

// No content file comes near it; a folder opened as a file may report a size far past it.
constexpr Sint64 kLargestFile = Sint64{1} << 30;

class SdlFiles final : public FileSource {
public:
    bool has(const std::string& path) const override {
        RwPtr rw(SDL_RWFromFile(path.c_str(), "rb"));
        if (!rw) return false;
        // A folder opens on some systems but gives nothing to read.
        const Sint64 size = SDL_RWsize(rw.get());
        char first = 0;
        return size == 0 || (size > 0 && SDL_RWread(rw.get(), &first, 1, 1) == 1);
    }

    std::optional<std::string> read(const std::string& path) const override {
        RwPtr rw(SDL_RWFromFile(path.c_str(), "rb"));
        if (!rw) return std::nullopt;
        const Sint64 size = SDL_RWsize(rw.get());
        if (size < 0 || size > kLargestFile) return std::nullopt;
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
