/*
 * Puts a scene to sleep when the play clock runs out and wakes it again. lateUpdate polls the
 * clock: time up at a quiet moment leads to rest, and a clock that no longer rests while this
 * scene does leads to wakeScene. In between, asleep_, timeScaleBefore_ and musicWasOn_ hold what
 * must be put back. restore is shared by waking and by onDestroy.
 */
#include "shell/rest_time.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "shell/game_state.h"
#include "shell/play_clock.h"
#include "shell/screen_fader.h"
#include "shell/sound_manager.h"
#include "shell/step_in_hand.h"

namespace tn {

void RestTime::describe(ClassBuilder<RestTime>& c) {
    c.field("canvas", &RestTime::canvas)
        .field("restScreen", &RestTime::restScreen)
        .field("timeLeft", &RestTime::timeLeft)
        .field("resting", &RestTime::resting);
}
TN_REGISTER_BEHAVIOUR(RestTime);

void RestTime::start() {
    if (!restScreen || !canvas) Log::line("play time: no rest screen or no canvas in this scene");
}

// After the frame's updates, so that this frame's touches and scene requests are known.
void RestTime::lateUpdate() {
    PlayClock& clock = engine().system<PlayClock>();
    const std::optional<double> left = clock.secondsLeft();
    // Rounded up, so 0.2 seconds left shows as 1 and 0 appears only once the time is up; an
    // overrun also shows 0.
    timeLeft = left ? static_cast<int>(std::ceil(std::max(0.0, *left))) : -1;
    // Comes after timeLeft is set, which therefore stays current even where no rest can be shown.
    if (!restScreen || !canvas) return;
    if (!resting && clock.timeUp() && betweenSteps()) {
        rest();
    } else if (resting && !clock.resting()) {
        wakeScene();
    }
}

bool RestTime::betweenSteps() const {
    Engine& e = engine();
    if (e.sceneRequested()) return false;
    if (const ScreenFader* fader = ScreenFader::instance.get();
        fader && (fader->fadingDirection > 0 || fader->opacity > 0))
        return false;
    const Input& input = e.system<Input>();
    if (input.pointerDown() || input.pointerHeld()) return false;
    // A touch in its Ended phase is a finger already lifted, so it does not hold the rest back.
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.touch(i).phase != TouchPhase::Ended) return false;
    // Only live behaviours count, so one that is switched off cannot put the rest off.
    for (Object* root : e.roots())
        for (const Behaviour* b : root->getInChildren<Behaviour>())
            if (const auto* step = dynamic_cast<const StepInHand*>(b);
                step && b->isLive() && step->midStep())
                return false;
    return true;
}

void RestTime::rest() {
    Engine& e = engine();
    // The clock has to rest together with the flag below; otherwise the next lateUpdate would wake
    // the scene at once.
    e.system<PlayClock>().rest();
    resting = true;
    // What is hidden does not run (the templates among it, which the rest screen is cloned from).
    for (const auto& root : e.scene().roots())
        root->visit([&](Object& o) {
            // This object stays awake, because its own lateUpdate is what notices the clock going
            // on.
            if (&o == &object() || !o.activeInHierarchy()) return;
            for (Behaviour* b : o.getAll<Behaviour>()) {
                // What was off already is not recorded, so waking does not switch it on.
                if (!b->enabled()) continue;
                b->setEnabled(false);
                asleep_.emplace_back(b);
            }
        });
    // Saved rather than assumed to be 1: if game time was already stopped, waking puts 0 back.
    timeScaleBefore_ = e.time.timeScale;
    e.time.timeScale = 0;
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->stopLoop();
    const Ref<Object>& music = e.system<GameState>().menu.bgMusic;
    AudioSource* tune = music ? music->get<AudioSource>() : nullptr;
    musicWasOn_ = tune && tune->isPlaying();
    if (musicWasOn_) tune->stop();
    // Cloned only after the sweep above, which would otherwise switch off the rest screen's own
    // behaviours.
    Object& screen = e.instantiate(*restScreen, canvas.get());
    screen.setActive(true);
    shown_ = &screen;
}

void RestTime::wakeScene() {
    resting = false;
    if (shown_) engine().destroy(*shown_);
    shown_.reset();
    for (const Ref<Behaviour>& b : asleep_)
        if (b) b->setEnabled(true);
    asleep_.clear();
    restore();
}

void RestTime::restore() {
    Engine& e = engine();
    e.time.timeScale = timeScaleBefore_;
    const Ref<Object>& music = e.system<GameState>().menu.bgMusic;
    if (AudioSource* tune = music ? music->get<AudioSource>() : nullptr; musicWasOn_ && tune)
        tune->play();
    musicWasOn_ = false;
}

// A scene that goes while resting takes its sleepers with it; the next one is not left
// standing still, and shows the rest again once it can.
void RestTime::onDestroy() {
    // Without a rest under way the saved time scale is stale or the default, and restoring it
    // would overwrite the current one.
    if (resting) restore();
}

}  // namespace tn
