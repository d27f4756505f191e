#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdl/picture_disk_cache.h"
#include "platform/sdl/picture_raster.h"

// Threads that rasterise pictures while frames go on, as many as there are cores to spare. They
// hold at most a limit of pixels made and not uploaded yet (one picture, however large, may
// always be made), so that a start never holds its pictures twice over. Stopped, they finish the
// picture each is making, on copies of their own, and nobody waits for them; only the game's end
// does (waitForAll), so that none is inside SDL once it shuts down.
namespace tn {

// A picture to make, and once made, its pixels.
struct RasterJob {
    std::string file;
    RasterSize size;
    bool soon = false, standIn = false;  // what the texture cache makes of it
    PictureSource source;                // a copy: the workers never touch the cache's own
    Raster raster;
};

class RasterWorkers {
public:
    RasterWorkers() : work_(std::make_shared<Work>()) {}

    // Hands `job` to the workers, starting one if fewer run than there are cores to spare; past
    // `heldLimit` bytes of pixels not uploaded they start no more pictures.
    void add(RasterJob job, std::shared_ptr<PictureDiskCache> disk, uint64_t heldLimit);
    // The jobs finished since the last call. With `wait`, waits up to `until` for one while any
    // worker is running.
    std::vector<RasterJob> takeDone(bool wait, std::chrono::steady_clock::time_point until);
    // `bytes` of taken jobs' pixels are uploaded and let go: workers that rested go on.
    void uploaded(uint64_t bytes);
    // Tells the workers to stop after the picture each is making and lets them go.
    void stop();

    // Workers alive in the process, of any set.
    static int alive();
    // Waits until no worker is alive in the process.
    static void waitForAll();
    // Runs `work` over 0 .. count - 1 on every core, this thread's too; back when all are done.
    static void onAllCores(size_t count, const std::function<void(size_t)>& work);

private:
    // The queue the workers take from, shared with them: they may outlast their set.
    struct Work {
        std::mutex mutex;
        std::condition_variable finished;  // a picture is done, or a worker ended
        std::deque<RasterJob> waiting;
        std::vector<RasterJob> done;
        int running = 0;
        bool stop = false;
        // Pixels being made or made and not taken yet.
        uint64_t heldBytes = 0, heldLimit = 0;
        std::shared_ptr<PictureDiskCache> disk;
    };
    // Starts workers for waiting jobs, as many as there are cores to spare (under the lock).
    void wake();
    static void work(std::shared_ptr<Work> w);

    std::shared_ptr<Work> work_;
};

}  // namespace tn
