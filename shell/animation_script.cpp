/*
 * Turns a character by writing its rotation: left sets an absolute one, dropping any tilt, while
 * right multiplies the present one, so its result depends on earlier calls.
 */
#include "shell/animation_script.h"

#include "engine/core/object.h"

namespace tn {

void AnimationScript::describe(ClassBuilder<AnimationScript>& c) {
    c.method("changeDirectionToLeft", &AnimationScript::changeDirectionToLeft)
        .method("changeDirectionToRight", &AnimationScript::changeDirectionToRight);
}
TN_REGISTER_BEHAVIOUR(AnimationScript);

void AnimationScript::changeDirectionToLeft() {
    object().setRotation(Quat::identity());
}

void AnimationScript::changeDirectionToRight() {
    object().setRotation(object().rotation() * Quat::axisAngle({0, 1, 0}, 180));
}

}  // namespace tn
