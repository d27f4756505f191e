#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Which textures are let go when they hold more than their budget: those drawn longest ago
// first, until the rest fit. Two kinds never go: one drawn in the last kKeepFrames (it is on
// screen, or was a moment ago, and would be made again at once), and a pop-up's stand-in (its
// scene draws from it as the pop-up opens). One drawn lately goes all the same when its
// picture has grown out of it: a larger size of the same picture was drawn after it, more than
// kOutgrownFrames ago it was last drawn, and it was drawn for less than kPassingFrames (a size
// grown through, as a pop-up's piece growing in; a size a picture rests at and comes back to, as
// a toy picked up and put down, stays).
namespace tn {

struct HeldTexture {
    std::string_view picture;
    int step = 0;  // its size step
    uint64_t bytes = 0;
    uint64_t drawn = 0;  // the frame it was last drawn in
    uint64_t since = 0;  // the frame it was made in
    bool standIn = false;
};

class TextureEviction {
public:
    // Frames a texture stays at least after it was last drawn.
    static constexpr uint64_t kKeepFrames = 120;
    // Frames a size a picture grew through stays after it was last drawn.
    static constexpr uint64_t kOutgrownFrames = 4;
    // Drawn for this many frames since it was made, a size is one the picture rests at.
    static constexpr uint64_t kPassingFrames = 30;

    // The places in `held` (ordered by picture, then step) of the textures to let go at frame
    // `frame`, in the order they go, for the rest to fit `budget` bytes (as far as they may).
    static std::vector<size_t> toLetGo(const std::vector<HeldTexture>& held, double budget,
                                       uint64_t frame);

private:
    static bool outgrown(const std::vector<HeldTexture>& held, size_t i, uint64_t frame);
};

}  // namespace tn
