#include "shell/screen_fader.h"

#include <algorithm>

namespace tn {

void ScreenFader::describe(ClassBuilder<ScreenFader>& c) {
    c.field("FadingTexture", &ScreenFader::FadingTexture)
        .field("FadingSpeed", &ScreenFader::FadingSpeed)
        .field("a", &ScreenFader::a)
        .field("Depth", &ScreenFader::Depth)
        .field("FadingDirection", &ScreenFader::FadingDirection)
        .method("sceneLoaded", &ScreenFader::sceneLoaded);
}
TN_REGISTER_BEHAVIOUR(ScreenFader);

void ScreenFader::awake() {
    instance = this;
}

// The fade runs on real time: a scene change waits the fade in real time, and a pop-up that
// pauses the game must not be left behind a half-cleared veil.
void ScreenFader::onOverlay(OverlayPass& pass) {
    float step = FadingSpeed * static_cast<float>(FadingDirection) *
                 static_cast<float>(pass.unscaledDeltaTime);
    a = std::clamp(a + step, 0.0f, 1.0f);
    pass.drawTexture(FadingTexture, Color{1, 1, 1, a}, Depth);
}

void ScreenFader::sceneLoaded(int direction) {
    FadingDirection = direction;
}

}  // namespace tn
