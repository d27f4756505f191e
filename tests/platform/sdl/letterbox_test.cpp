#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace tn {
namespace {

struct WindowCase {
    int width, height;
    PixelRect view;
};

TEST(Letterbox, FitsTheThreeByTwoViewInsideAnyWindow) {
    const WindowCase cases[] = {
        {1200, 800, {0, 0, 1200, 800}},      // the reference shape
        {2400, 1600, {0, 0, 2400, 1600}},    // high density
        {1600, 800, {200, 0, 1200, 800}},    // wide: bars left and right
        {2340, 1080, {360, 0, 1620, 1080}},  // a 19.5:9 phone
        {1200, 1000, {0, 100, 1200, 800}},   // tall: bars top and bottom
        {768, 1024, {0, 256, 768, 512}},     // a tablet upright
        {1201, 800, {0, 0, 1200, 800}},      // odd pixel left over
        {0, 800, {0, 0, 0, 0}},              // minimised
        {1200, -5, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(letterbox(c.width, c.height), c.view);
    }
}

struct PointCase {
    PixelRect view;
    Vec2 window, expected;
};

TEST(Letterbox, MapsWindowPointsIntoViewPointsFromTheBottomLeft) {
    const PointCase cases[] = {
        {{0, 0, 1200, 800}, {0, 0}, {0, 800}},           // top left corner
        {{0, 0, 1200, 800}, {1200, 800}, {1200, 0}},     // bottom right corner
        {{200, 0, 1200, 800}, {800, 400}, {600, 400}},   // centre of a pillarboxed view
        {{0, 100, 1200, 800}, {300, 700}, {300, 200}},   // letterboxed
        {{200, 0, 1200, 800}, {100, 400}, {-100, 400}},  // in the left bar: outside the view
        {{0, 100, 1200, 800}, {10, 50}, {10, 850}},      // in the top bar
    };
    for (const auto& c : cases) {
        Vec2 p = toViewPoint(c.view, c.window);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

}  // namespace
}  // namespace tn
