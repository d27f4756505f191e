#include "platform/sdl/raster_workers.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace tn {
namespace {

// A thread's work, then SDL's memory for that thread: SDL frees a thread's error text only for
// threads it started itself, and a picture that fails to decode sets one.
template <class Work>
auto onWorker(Work work) {
    return [work] {
        work();
        SDL_TLSCleanup();
    };
}

// The background workers alive in the process. Never destroyed: a worker may end while the
// process exits.
struct Alive {
    std::mutex mutex;
    std::condition_variable none;
    int count = 0;
};
Alive& everyWorker() {
    static auto* a = new Alive;
    return *a;
}

// The bytes of a picture rasterised `side` long and `other` wide (a square when that is not
// known); 0 for a PNG, whose size shows only once it is decoded.
uint64_t rgbaBytes(int side, int other) {
    return uint64_t(side) * uint64_t(other > 0 ? other : side) * 4;
}

size_t sparedCores() {
    return std::max(2u, std::thread::hardware_concurrency()) - 1;
}

}  // namespace

int RasterWorkers::alive() {
    std::lock_guard lock(everyWorker().mutex);
    return everyWorker().count;
}

void RasterWorkers::waitForAll() {
    Alive& a = everyWorker();
    std::unique_lock lock(a.mutex);
    a.none.wait(lock, [&] { return a.count == 0; });
}

void RasterWorkers::onAllCores(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    auto share = [&] {
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> helpers;
    for (size_t i = 0; i < std::min(sparedCores(), count); ++i)
        helpers.emplace_back(onWorker(share));
    share();
    for (auto& t : helpers) t.join();
}

void RasterWorkers::add(RasterJob job, std::shared_ptr<PictureDiskCache> disk, uint64_t heldLimit) {
    std::lock_guard lock(work_->mutex);
    work_->disk = std::move(disk);
    work_->heldLimit = heldLimit;
    work_->waiting.push_back(std::move(job));
    wake();
}

std::vector<RasterJob> RasterWorkers::takeDone(bool wait,
                                               std::chrono::steady_clock::time_point until) {
    std::vector<RasterJob> done;
    std::unique_lock lock(work_->mutex);
    Work& w = *work_;
    if (wait) w.finished.wait_until(lock, until, [&] { return !w.done.empty() || !w.running; });
    done.swap(w.done);
    return done;
}

void RasterWorkers::uploaded(uint64_t bytes) {
    std::lock_guard lock(work_->mutex);
    work_->heldBytes -= bytes;
    wake();
}

void RasterWorkers::stop() {
    {
        std::lock_guard lock(work_->mutex);
        work_->stop = true;
        work_->waiting.clear();
    }
    work_ = std::make_shared<Work>();  // the old one goes with its last worker
}

void RasterWorkers::wake() {
    Work& w = *work_;
    if (w.heldBytes >= w.heldLimit) return;
    size_t wanted = std::min(sparedCores(), w.waiting.size());
    for (; size_t(w.running) < wanted; ++w.running) {
        {
            std::lock_guard lock(everyWorker().mutex);
            ++everyWorker().count;
        }
        std::thread([w = work_]() mutable {
            work(std::move(w));  // its share of the queue, and what it holds, let go first
            SDL_TLSCleanup();
            Alive& a = everyWorker();
            std::lock_guard lock(a.mutex);
            if (--a.count == 0) a.none.notify_all();
        }).detach();
    }
}

void RasterWorkers::work(std::shared_ptr<Work> w) {
    std::unique_lock lock(w->mutex);
    while (!w->stop && !w->waiting.empty() && w->heldBytes < w->heldLimit) {
        RasterJob job = std::move(w->waiting.front());
        w->waiting.pop_front();
        std::shared_ptr<PictureDiskCache> disk = w->disk;
        uint64_t guess = rgbaBytes(job.size.side, job.size.other);
        w->heldBytes += guess;
        lock.unlock();
        job.raster = rasterise(job.file, job.source, job.size, disk.get());
        job.source = {};
        lock.lock();
        w->heldBytes -= guess;
        if (SDL_Surface* made = job.raster.surface.get())
            w->heldBytes += uint64_t(made->h) * made->pitch;
        w->done.push_back(std::move(job));
        w->finished.notify_all();
    }
    --w->running;
    w->finished.notify_all();
}

}  // namespace tn
