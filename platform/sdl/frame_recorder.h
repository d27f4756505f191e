#pragma once
#include <SDL.h>

#include <string>

namespace tn {

// Keeps every `every`-th frame presented as a PNG in `folder` (made when missing):
// frame_00001.png, ..., read back from the output just before it is presented.
class FrameRecorder {
public:
    FrameRecorder(std::string folder, int every);

    // One frame is about to be presented on `renderer`'s output. False (with the reason in
    // error()) when a frame to be kept could not be written.
    bool drawn(SDL_Renderer* renderer);
    const std::string& error() const { return error_; }

private:
    std::string folder_;
    int every_;
    long presented_ = 0;
    long kept_ = 0;
    std::string error_;
};

}  // namespace tn
