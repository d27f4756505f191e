#pragma once

struct SDL_Window;

// F11: full screen on the desktop and back. Leaving full screen puts the window back at the size
// it had before: without a window manager (or on a display that cannot change) SDL would keep
// believing the window has the display's size, and the letterbox, computed from that belief,
// would shift and cut the picture until the next real resize.
namespace tn {

class FullscreenToggle {
public:
    void toggle(SDL_Window* window);

private:
    int windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace tn
