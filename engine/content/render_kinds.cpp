// Scene-file loaders of the drawing components.
#include "engine/content/component_kinds.h"
#include "engine/content/values.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/clip_area.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"

namespace tn {
namespace {

// Also the ceiling of maxParticles, so one full burst can just fill the largest system allowed.
constexpr int kMostParticles = 10000;   // alive at once, or in one burst
// At 60 frames a second this comes to about 1667 particles a frame.
constexpr float kHighestRate = 100000;  // particles per second

// Reads a layer name and refuses one that SortingLayers does not know at this moment. The scene's
// own layers must therefore be added before its objects are loaded, which SceneLoader::build does.
// The error points at the name itself.
std::string readSortingLayer(const yaml::Node& n) {
    std::string layer = readText(n);
    if (!SortingLayers::has(layer)) fail(n, "no sorting layer '" + layer + "'");
    return layer;
}

}  // namespace

// The pattern of the loaders here: check the keys, add the component, then set only what the file
// gives. A key left out keeps the value the new component started with.
void loadCamera(Build&, Object& o, const yaml::Node& p) {
    checkKeys(p, {"halfHeight"}, "a Camera");
    auto& c = o.add<Camera>();
    if (p["halfHeight"]) c.setHalfHeight(readFloat(p["halfHeight"]));
}

void loadClipArea(Build&, Object& o, const yaml::Node& p) {
    checkKeys(p, {"size", "offset"}, "a ClipArea");
    auto& c = o.add<ClipArea>();
    if (p["size"]) {
        const Vec2 size = readVec2(p["size"]);
        // Written as a negated "both above 0", so a NaN is refused along with 0 and negative
        // sizes: {2, 0} fails although its width is fine.
        if (!(size.x > 0 && size.y > 0)) fail(p["size"], "a ClipArea's size is above 0 each way");
        c.setSize(size);
    }
    if (p["offset"]) c.setOffset(readVec2(p["offset"]));
}

void loadSpriteRenderer(Build& b, Object& o, const yaml::Node& p) {
    checkKeys(p, {"sprite", "color", "sortingLayer", "sortingOrder", "flipX", "enabled"},
              "a SpriteRenderer");
    auto& r = o.add<SpriteRenderer>();
    // Looks the sprite up among the assets of the build, so those must be loaded before the
    // objects that name them.
    if (p["sprite"]) r.setSprite(b.sprites.get(p["sprite"]));
    if (p["color"]) r.setColor(readColor(p["color"]));
    if (p["sortingLayer"]) r.setSortingLayer(readSortingLayer(p["sortingLayer"]));
    if (p["sortingOrder"]) r.setSortingOrder(readInt(p["sortingOrder"]));
    if (p["flipX"]) r.setFlipX(readBool(p["flipX"]));
    if (p["enabled"]) r.setEnabled(readBool(p["enabled"]));
}

// states: {state name: animation name, ...}; the events of each state's animation must find
// their methods on the animator's object.
void loadAnimator(Build& b, Object& o, const yaml::Node& p) {
    checkKeys(p, {"states", "defaultState", "enabled"}, "an Animator");
    auto& a = o.add<Animator>();
    yaml::Node states = required(p, "states", "an Animator");
    if (!states.isMap()) fail(states, "states is a mapping from state names to animations");
    for (const auto& kv : states) {
        // The animation is looked up at once, while the methods its events call are checked later.
        AnimationClipRef clip = b.animations.get(kv.second);
        a.addState(kv.first.scalar(), clip);
        yaml::Node at = kv.second;
        // Put off because components listed after this Animator are not on the object yet, and an
        // event may name a method of one of them. The clip and the node are captured by value
        // since the loop's variables are gone by then; the build and the object are captured by
        // reference and must outlive the check.
        b.later([&b, &o, clip, at] {
            // Entry i belongs to event i of the clip, so both lists are walked with one index.
            const auto& hasArg = b.eventArgs.at(clip.get());
            for (size_t i = 0; i < clip->events.size(); ++i) {
                std::string problem = b.methodProblem(o, "", clip->events[i].method, hasArg[i]);
                if (!problem.empty()) fail(at, "animation '" + clip->name + "': " + problem);
            }
        });
    }
    // Must follow the loop above, which fills in the states that hasState searches. The order of
    // the two keys in the file does not matter.
    if (auto d = p["defaultState"]) {
        if (!a.hasState(readText(d))) fail(d, "no state '" + d.scalar() + "' in this Animator");
        a.setDefaultState(d.scalar());
    }
    if (p["enabled"]) a.setEnabled(readBool(p["enabled"]));
}

void loadParticleSystem(Build& b, Object& o, const yaml::Node& p) {
    // A setting added below has to be named in this list too.
    checkKeys(p,
              {"burstCount", "rate", "duration", "loop", "playOnAwake", "lifetime", "speedMin",
               "speedMax", "direction", "spread", "gravity", "startSize", "endSize", "startColor",
               "endColor", "sprite", "sortingLayer", "sortingOrder", "maxParticles"},
              "a ParticleSystem");
    // A reference into the component, so the assignments below change its settings directly.
    ParticleSettings& s = o.add<ParticleSystem>().settings;
    // The three helpers write to `out` only when the key is there, so a missing one leaves the
    // default alone.
    auto number = [&](const char* key, float& out) {
        if (p[key]) out = readFloat(p[key]);
    };
    auto whole = [&](const char* key, int& out) {
        if (p[key]) out = readInt(p[key]);
    };
    auto flag = [&](const char* key, bool& out) {
        if (p[key]) out = readBool(p[key]);
    };
    // Bounded so that no setting can make a frame emit without end.
    if (p["burstCount"]) s.burstCount = readInt(p["burstCount"], 0, kMostParticles);
    if (p["rate"]) s.rate = readFloat(p["rate"], 0, kHighestRate);
    if (p["duration"]) s.duration = readDuration(p["duration"]);
    flag("loop", s.loop);
    flag("playOnAwake", s.playOnAwake);
    number("lifetime", s.lifetime);
    number("speedMin", s.speedMin);
    number("speedMax", s.speedMax);
    number("direction", s.direction);
    number("spread", s.spread);
    number("gravity", s.gravity);
    number("startSize", s.startSize);
    number("endSize", s.endSize);
    if (p["startColor"]) s.startColor = readColor(p["startColor"]);
    if (p["endColor"]) s.endColor = readColor(p["endColor"]);
    if (p["sprite"]) s.sprite = b.sprites.get(p["sprite"]);
    if (p["sortingLayer"]) s.sortingLayer = readSortingLayer(p["sortingLayer"]);
    whole("sortingOrder", s.sortingOrder);
    if (p["maxParticles"]) s.maxParticles = readInt(p["maxParticles"], 0, kMostParticles);
}

}  // namespace tn
