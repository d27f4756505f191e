#include "frontend/showcase_script.h"

#include "engine/tween/tween.h"
#include "shell/sound_manager.h"

namespace tn {

void ShowcaseScript::describe(ClassBuilder<ShowcaseScript>& c) {
    c.field("sponge", &ShowcaseScript::sponge)
        .field("stain", &ShowcaseScript::stain)
        .field("sparkles", &ShowcaseScript::sparkles)
        .field("tapClip", &ShowcaseScript::tapClip)
        .field("glideTime", &ShowcaseScript::glideTime)
        .field("strokeTime", &ShowcaseScript::strokeTime)
        .field("strokes", &ShowcaseScript::strokes)
        .field("strokeWidth", &ShowcaseScript::strokeWidth)
        .field("scrubLift", &ShowcaseScript::scrubLift)
        .method("celebrate", &ShowcaseScript::celebrate);
}
TN_REGISTER_BEHAVIOUR(ShowcaseScript);

void ShowcaseScript::start() {
    if (!sponge || !stain) return;
    home_ = sponge->position();
    glideToStain();
}

void ShowcaseScript::celebrate() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->playEffect(tapClip);
    if (sparkles) sparkles->play();
}

void ShowcaseScript::glideToStain() {
    if (!sponge || !stain) return;
    Tween::move(*sponge, scrubSpot(0), glideTime)
        .onComplete(ifAlive(this, &ShowcaseScript::scrub, strokes));
}

// Strokes right and left across the stain while it fades away over all of them.
void ShowcaseScript::scrub(int strokesLeft) {
    if (!sponge || !stain) return;
    // The dirt holds on at first and gives way towards the last stroke.
    if (strokesLeft == strokes)
        Tween::spriteFade(*stain, 0, strokeTime * strokes).ease(Ease::InQuad);
    if (strokesLeft <= 0) {
        if (sparkles) sparkles->play();
        glideHome();
        return;
    }
    float side = strokesLeft % 2 == 0 ? strokeWidth : -strokeWidth;
    Tween::move(*sponge, scrubSpot(side), strokeTime)
        .ease(Ease::InOutQuad)
        .onComplete(ifAlive(this, &ShowcaseScript::scrub, strokesLeft - 1));
}

Vec3 ShowcaseScript::scrubSpot(float side) const {
    return stain->object().position() + Vec3{side, scrubLift, 0};
}

// Back to its spot; the next stain shows up once it is there.
void ShowcaseScript::glideHome() {
    if (!sponge) return;
    Tween::move(*sponge, home_, glideTime).onComplete(ifAlive(this, &ShowcaseScript::stainBack));
}

void ShowcaseScript::stainBack() {
    if (!stain) return;
    Tween::spriteFade(*stain, 1, glideTime)
        .onComplete(ifAlive(this, &ShowcaseScript::glideToStain));
}

}  // namespace tn
