/*
 * Builds colour and opacity tweens for sprites. A single sprite is the track's target itself; a
 * fade of a whole tree targets the root object and keeps a list of sprite handles with their
 * starting opacities as the track's state.
 */
#include <utility>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/track.h"
#include "engine/tween/tween.h"

namespace tn {

using namespace tween_detail;

namespace {

// Only the opacity moves, so a colour tween on the same sprite keeps its red, green and blue.
void setAlpha(SpriteRenderer& s, float alpha) {
    Color c = s.color();
    c.a = alpha;
    s.setColor(c);
}

}  // namespace

Tween Tween::spriteColor(SpriteRenderer& sprite, Color to, float seconds) {
    return start(sprite.object(),
                 property(sprite, to, &SpriteRenderer::color, &SpriteRenderer::setColor), seconds);
}

Tween Tween::spriteFade(SpriteRenderer& sprite, float alpha, float seconds) {
    auto alphaOf = [](const SpriteRenderer& s) { return s.color().a; };
    return start(sprite.object(), property(sprite, alpha, alphaOf, setAlpha), seconds);
}

Tween Tween::spriteFade(Object& root, float alpha, float seconds) {
    using Faders = std::vector<std::pair<Ref<SpriteRenderer>, float>>;
    // Runs once, after any delay, so sprites added to the tree later are not part of the fade.
    auto begin = [](Object& o) {
        Faders all;
        for (SpriteRenderer* s : o.getInChildren<SpriteRenderer>(true))
            all.emplace_back(s, s->color().a);
        return all;
    };
    // Each sprite moves from its own start: fading to 0, sprites at 1 and 0.5 stand at 0.5 and
    // 0.25 when t is 0.5. A sprite destroyed meanwhile gives a null handle and is skipped, while
    // the others go on.
    auto set = [alpha](Object&, const Faders& all, float t) {
        for (auto& [sprite, from] : all)
            if (SpriteRenderer* s = sprite.get()) setAlpha(*s, mix(from, alpha, t));
    };
    return start(root, track(root, begin, set), seconds);
}

}  // namespace tn
