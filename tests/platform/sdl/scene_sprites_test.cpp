/*
 * Builds one scene that holds sprites in every way the test covers: on sprite renderers, UI
 * images, particle settings and the fields of a behaviour. It then compares the names sceneSprites
 * finds with the full expected list.
 */
#include "platform/sdl/scene_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace tn {

// A behaviour that swaps pictures in at play.
class PictureSwapper : public Behaviour {
    TN_BEHAVIOUR_CLASS(PictureSwapper)
public:
    SpriteRef clean;
    std::vector<SpriteRef> stages;
};

void PictureSwapper::describe(ClassBuilder<PictureSwapper>& c) {
    // The fields described here are how sprites held by a class of the test's own can be found,
    // both a single reference and a list.
    c.field("clean", &PictureSwapper::clean).field("stages", &PictureSwapper::stages);
}
TN_REGISTER_BEHAVIOUR(PictureSwapper);

namespace {

SpriteRef sprite(const char* name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

// Sorted, so the order of the search does not matter. Duplicates are left in, so a sprite reported
// twice makes the comparison fail.
std::vector<std::string> names(const std::vector<SpriteRef>& sprites) {
    std::vector<std::string> out;
    for (auto& s : sprites) out.push_back(s->name);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SceneSprites, FindsEverySpriteTheSceneMayDrawOnce) {
    Engine engine;
    // shared is used by an inactive object and again in the swapper's stages, yet is expected
    // once.
    auto dirty = sprite("dirty"), shared = sprite("shared");
    Object& room = engine.createObject("room");
    room.add<SpriteRenderer>().setSprite(dirty);
    Object& hidden = engine.createObject("hidden", &room);
    hidden.setActive(false);
    hidden.add<SpriteRenderer>().setSprite(shared);
    engine.createObject("button").add<Image>().setSprite(sprite("button"));
    engine.createObject("plain").add<Image>();  // a plain colour: no sprite
    engine.createObject("sparkles").add<ParticleSystem>().settings.sprite = sprite("sparkle");
    auto& swapper = engine.createObject("swapper").add<PictureSwapper>();
    swapper.clean = sprite("clean");
    swapper.stages = {shared, sprite("stage")};
    // Looked up by name after keepAlive; its sprite has to be listed along with the others.
    engine.keepAlive(engine.createObject("kept"));
    engine.find("kept")->add<SpriteRenderer>().setSprite(sprite("kept"));

    EXPECT_EQ(names(sceneSprites(engine)),
              (std::vector<std::string>{"button", "clean", "dirty", "kept", "shared", "sparkle",
                                        "stage"}));
}

}  // namespace
}  // namespace tn
