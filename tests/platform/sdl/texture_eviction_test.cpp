/*
 * Checks which textures toLetGo picks to drop, using plain records and a made-up frame number, so
 * no renderer or real texture is needed. Each case gives the held textures, a budget and the
 * current frame, and expects back the indices to drop. Nothing goes while the sizes fit; over the
 * budget, idle textures and outgrown sizes go, the one drawn longest ago first.
 */
#include "platform/sdl/texture_eviction.h"

#include <gtest/gtest.h>

#include <vector>

namespace tn {
namespace {

// The limit is inclusive: last drawn at now - kKeep stays, one frame earlier may go.
constexpr uint64_t kKeep = TextureEviction::kKeepFrames;
constexpr uint64_t kOutgrown = TextureEviction::kOutgrownFrames;
constexpr uint64_t kPassing = TextureEviction::kPassingFrames;

// Frame numbers are unsigned, so now must stay larger than every wait subtracted from it, or the
// ages would wrap round.
TEST(TextureEviction, TheTexturesDrawnLongestAgoGoUntilTheRestFit) {
    const uint64_t now = 1000, idle = now - kKeep - 1;
    struct Case {
        const char* what;
        std::vector<HeldTexture> held;  // by picture, then step
        double budget;
        // Indices into held; the vectors are compared whole, so a wrong order fails too.
        std::vector<size_t> going;  // in the order they go
    };
    const Case cases[] = {
        {"within the budget nothing goes, however idle",
         {{"a", 10, 100, 0, 0}, {"b", 10, 100, 0, 0}},
         200,
         {}},
        {"over it, the one drawn longest ago goes first, and only as many as needed",
         {{"a", 10, 100, idle - 5, 0}, {"b", 10, 100, idle - 9, 0}, {"c", 10, 100, idle, 0}},
         250,
         {1}},
        {"as many as it takes, oldest first",
         {{"a", 10, 100, idle - 5, 0}, {"b", 10, 100, idle - 9, 0}, {"c", 10, 100, idle, 0}},
         100,
         {1, 0}},
        {"one drawn in the last kKeepFrames stays, over the budget",
         {{"a", 10, 100, now - kKeep, 0}, {"b", 10, 100, idle, 0}},
         0,
         {1}},
        {"a pop-up's stand-in stays, however idle",
         {{"a", 10, 100, 0, 0, true}, {"b", 10, 100, 0, 0}},
         0,
         {1}},
        {"a size grown through goes once a larger one is drawn after it",
         {{"a", 10, 100, now - kOutgrown - 1, now - 8}, {"a", 12, 200, now, now - 8}},
         250,
         {0}},
        {"... but not within kOutgrownFrames of being drawn",
         {{"a", 10, 100, now - kOutgrown, now - 8}, {"a", 12, 200, now, now - 8}},
         250,
         {}},
        {"... nor when the larger one was drawn before it (shrinking back)",
         {{"a", 10, 100, now - kOutgrown - 1, now - 20}, {"a", 12, 200, now - 10, now - 20}},
         250,
         {}},
        {"... nor a size the picture rested at for kPassingFrames",
         {{"a", 10, 100, now - kOutgrown - 1, now - kOutgrown - 1 - kPassing},
          {"a", 12, 200, now, now - 8}},
         250,
         {}},
        {"a larger size of another picture outgrows nothing",
         {{"a", 10, 100, now - kOutgrown - 1, now - 8}, {"b", 12, 200, now, now - 8}},
         250,
         {}},
        {"a size grown through and an idle one go by when they were drawn",
         {{"a", 10, 100, now - kOutgrown - 1, now - 8},
          {"a", 12, 200, now, now - 8},
          {"b", 10, 100, idle, 0}},
         150,
         {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextureEviction::toLetGo(c.held, c.budget, now), c.going);
    }
}

}  // namespace
}  // namespace tn
