#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

// Counts heap allocations so a test can check that a steady tick makes none.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace tn {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr double kBudgetMs = 0.5;  // sanitizers slow every call down about tenfold
#else
constexpr double kBudgetMs = 0.05;
#endif

TEST(TweenPerf, HundredTweensAdvanceFastWithoutAllocating) {
    Engine engine;
    for (int i = 0; i < 100; ++i) {
        Object& o = engine.createObject("o");
        if (i % 2)
            Tween::move(o, {5, float(i), 0}, 100);
        else
            Tween::rotateBy(o, 90, 100).onComplete([] {});
    }
    engine.frame(1.0 / 60);  // every tween has read its start values
    auto& tweens = engine.system<TweenSystem>();

    // The fastest of several batches, so other work on the machine does not count.
    double bestMs = 1e9;
    long before = allocations;
    for (int batch = 0; batch < 20; ++batch) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 50; ++i) tweens.afterRoutines();
        auto t1 = std::chrono::steady_clock::now();
        bestMs = std::min(bestMs, std::chrono::duration<double, std::milli>(t1 - t0).count() / 50);
    }
    EXPECT_EQ(allocations - before, 0);
    EXPECT_LT(bestMs, kBudgetMs);
    EXPECT_EQ(Tween::count(), 100u);
}

}  // namespace
}  // namespace tn
