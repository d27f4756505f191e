#pragma once
#include <cstdint>
#include <string>

// SDL and SDL_ttf for the life of one owner. Both count their users, so a window and an
// offscreen renderer may each hold one.
namespace tn {

class SdlLibraries {
public:
    // The screen orientations the game allows, as SDL's hint names them.
    static constexpr const char* kOrientations = "LandscapeLeft LandscapeRight";

    // `subsystems`: SDL_INIT_* flags (0 is enough for a software renderer on a surface).
    explicit SdlLibraries(uint32_t subsystems);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    uint32_t subsystems_ = 0;
    bool sdl_ = false, ttf_ = false;
    std::string error_;
};

}  // namespace tn
