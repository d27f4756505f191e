#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace tn {

// The sound service: one source for overlapping one-shots and one for the single looping
// sound. Its object is named "SoundManager" (the privacy pop-up leaves that object's volume
// alone). Reached through `instance`, the service that woke most recently. It holds every sound
// of the game to the grown-ups' choices ("Music" and "Sounds" in the preferences): from its
// waking and at every frame, whoever wrote them, so that no scene and no volume a pop-up sets
// brings back a sound turned off.
class SoundManager : public Behaviour {
    TN_BEHAVIOUR_CLASS(SoundManager)
public:
    static inline Ref<SoundManager> instance;

    Ref<AudioSource> effectSource;
    Ref<AudioSource> loopSource;  // the content sets it to loop
    ClipRef buttonClick;
    std::vector<ClipRef> arrayOfCheerUps;

    void awake() override;
    void update() override;

    // Plays `clip` once, on top of whatever is already sounding.
    void playEffect(const ClipRef& clip);
    // Makes `clip` the one loop and starts it from the beginning. The last caller wins.
    void playLoop(const ClipRef& clip);
    // Stops the loop, whoever started it.
    void stopLoop();
    // One of `arrayOfCheerUps` at random, as a one-shot.
    void playCheer();

    // Music and the other sounds on or off as the preferences say.
    static void applySettings(Engine& engine);
};

}  // namespace tn
