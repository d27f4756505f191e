// The cobwebs hang in the top corners of every room: a child who brings the brush's drawn
// bristles onto the middle of a web cleans it with the finger well inside the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/scene_loader.h"
#include "engine/render/render_system.h"
#include "rooms/core/room_controller.h"
#include "tests/support/room_play.h"

namespace tn::test {
namespace {

// Where the bristles are drawn on the brush's picture, as fractions of it from the bottom left.
constexpr Vec2 kBristles{0.5f, 0.25f};
// A finger nearer the edge than this is one a small child's hand hardly reaches or keeps.
constexpr float kFingerInside = 0.6f;

Bounds drawn(RoomPlay& p, const std::string& path) {
    const std::optional<Bounds> b = drawnBounds(*p.at(path).get<SpriteRenderer>());
    EXPECT_TRUE(b) << path;
    return b.value_or(Bounds{});
}

TEST(CobwebReach, EveryCobwebIsBrushedCleanWithTheFingerWellInsideTheView) {
    for (const char* scene :
         {"3. Lounge Scene", "4. Bedroom Scene", "5. Kitchen Scene", "6. Washroom Scene"})
        for (int web = 0; web < 2; ++web) {
            SCOPED_TRACE(std::string(scene) + ", web " + std::to_string(web));
            RoomPlay p;
            std::string error;
            p.engine.setScene(SceneLoader(TN_CONTENT_DIR).load(scene, error));
            ASSERT_EQ(error, "");
            p.frames(2);
            auto* room = p.at("Main Camera").get<RoomController>();
            ASSERT_NE(room, nullptr);
            const std::string path = "Cleaning/web#" + std::to_string(web);
            const Vec2 webAt = drawn(p, path).center();

            const Vec2 grip = p.where("Cleaning/brush");
            p.down(grip);
            p.move(grip + Vec2{0.1f, 0});
            const Bounds brush = drawn(p, "Cleaning/brush");
            const Vec2 bristles{brush.min.x + brush.size().x * kBristles.x,
                                brush.min.y + brush.size().y * kBristles.y};
            const Vec2 finger = webAt - (bristles - (grip + Vec2{0.1f, 0}));
            const Bounds view = Camera::main()->view();
            EXPECT_LE(finger.y, view.max.y - kFingerInside);
            EXPECT_GE(finger.x, view.min.x + kFingerInside);
            EXPECT_LE(finger.x, view.max.x - kFingerInside);

            const size_t webs = room->webs.size();
            for (int i = 0; i < 400 && room->webs.size() == webs; ++i)
                p.move({finger.x + (i % 2 ? 0.05f : -0.05f), finger.y});
            EXPECT_EQ(room->webs.size(), webs - 1) << "brushed clean";
        }
}

}  // namespace
}  // namespace tn::test
