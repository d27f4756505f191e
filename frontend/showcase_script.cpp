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
    startRoutine(play());
}

void ShowcaseScript::celebrate() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->playEffect(tapClip);
    if (sparkles) sparkles->play();
}

// Glides to the stain, scrubs right and left across it while it fades away over all the
// strokes, sparkles, glides back to its spot; the stain shows up again once it is there.
Routine ShowcaseScript::play() {
    while (sponge && stain) {
        co_await Tween::move(*sponge, scrubSpot(0), glideTime);
        if (!stain) co_return;
        // The dirt holds on at first and gives way towards the last stroke.
        Tween::spriteFade(*stain, 0, strokeTime * strokes).ease(Ease::InQuad);
        for (int left = strokes; left > 0; --left) {
            const float side = left % 2 == 0 ? strokeWidth : -strokeWidth;
            co_await Tween::move(*sponge, scrubSpot(side), strokeTime).ease(Ease::InOutQuad);
            if (!stain) co_return;
        }
        if (sparkles) sparkles->play();
        co_await Tween::move(*sponge, home_, glideTime);
        if (!stain) co_return;
        co_await Tween::spriteFade(*stain, 1, glideTime);
    }
}

Vec3 ShowcaseScript::scrubSpot(float side) const {
    return stain->object().position() + Vec3{side, scrubLift, 0};
}

}  // namespace tn
