#include "shell/screen_fader.h"

#include <algorithm>

namespace tn {

void ScreenFader::describe(ClassBuilder<ScreenFader>& c) {
    c.field("FadingTexture", &ScreenFader::fadingTexture)
        .field("FadingSpeed", &ScreenFader::fadingSpeed)
        .field("a", &ScreenFader::opacity)
        .field("Depth", &ScreenFader::depth)
        .field("FadingDirection", &ScreenFader::fadingDirection)
        .method("sceneLoaded", &ScreenFader::sceneLoaded);
}
TN_REGISTER_BEHAVIOUR(ScreenFader);

void ScreenFader::awake() {
    instance = this;
}

// The fade runs on real time: a scene change waits the fade in real time, and a pop-up that
// pauses the game must not be left behind a half-cleared veil. A scene's fade-in waits, fully
// covered, until the pictures it opens on are made, so that nothing pops in as it clears.
void ScreenFader::onOverlay(OverlayPass& pass) {
    bool waiting = pass.picturesPending && fadingDirection < 0 && opacity >= 1;
    float step = waiting ? 0.0f
                         : fadingSpeed * static_cast<float>(fadingDirection) *
                               static_cast<float>(pass.unscaledDeltaTime);
    opacity = std::clamp(opacity + step, 0.0f, 1.0f);
    pass.drawTexture(fadingTexture, Color{1, 1, 1, opacity}, depth);
}

void ScreenFader::sceneLoaded(int direction) {
    fadingDirection = direction;
}

}  // namespace tn
