/*
 * Runs the screen shown while play rests, animating the sleeping figure and leading a grown-up
 * through a check to a choice. The path is grownUps, the gate, passed, then playOn, closeGame or
 * keepResting; passed_ makes those three do nothing until the gate has called back. playOn only
 * tells the PlayClock, and RestTime takes the screen down once it sees the clock no longer
 * resting.
 */
#include "shell/rest_screen.h"

#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/services/services.h"
#include "engine/ui/image.h"
#include "shell/play_clock.h"
#include "shell/show.h"
#include "shell/sound_manager.h"

namespace tn {
namespace {

constexpr double kBreathSeconds = 4;  // one slow breath
constexpr double kMarkSeconds = 3.6;  // a sleep mark's rise
constexpr float kMarkRise = 0.9f;     // world units
constexpr float kBreathDepth = 0.035f;

void click() {
    if (SoundManager* sounds = SoundManager::instance.get())
        sounds->playEffect(sounds->buttonClick);
}

}  // namespace

void RestScreen::describe(ClassBuilder<RestScreen>& c) {
    c.field("gate", &RestScreen::gate)
        .field("choice", &RestScreen::choice)
        .field("mascot", &RestScreen::mascot)
        .field("sleepMarks", &RestScreen::sleepMarks)
        .method("GrownUps", &RestScreen::grownUps)
        .method("PlayOn", &RestScreen::playOn)
        .method("CloseGame", &RestScreen::closeGame)
        .method("KeepResting", &RestScreen::keepResting);
}
TN_REGISTER_BEHAVIOUR(RestScreen);

void RestScreen::start() {
    show(choice, false);
    // Scale and places are kept as fixed bases: animate works from them each frame, so its changes
    // do not pile up.
    if (mascot) mascotScale_ = mascot->localScale();
    // An empty mark still gets a place, which keeps the indexes of markPlaces_ in step with
    // sleepMarks.
    for (const Ref<Object>& mark : sleepMarks)
        markPlaces_.push_back(mark ? mark->localPosition() : Vec3{});
    animate(engine().time.unscaledTime);
}

void RestScreen::update() {
    animate(engine().time.unscaledTime);
    if (!engine().system<Input>().backKeyDown()) return;
    // The back key closes the topmost layer first: an open gate, then the choice. With neither up
    // it asks for the check.
    if (gate && gate->isOpen()) {
        gate->cancel();
    } else if (choice && choice->activeSelf()) {
        keepResting();
    } else {
        grownUps();
    }
}

void RestScreen::grownUps() {
    // The choice is already up; keepResting clears the flag so that the check can be asked again.
    if (passed_) return;
    click();
    if (gate) gate->passThen(ifAlive(this, &RestScreen::passed));
}

void RestScreen::passed() {
    passed_ = true;
    show(choice, true);
}

void RestScreen::playOn() {
    if (!passed_) return;
    click();
    engine().system<PlayClock>().playOn();
}

void RestScreen::keepResting() {
    if (!passed_) return;
    click();
    show(choice, false);
    passed_ = false;
}

void RestScreen::closeGame() {
    if (!passed_) return;
    click();
    Services::get().platform().quit();
}

void RestScreen::animate(double seconds) {
    using std::numbers::pi;
    if (mascot) {
        // The sine peaks after 1 second at a scale of 1.035 and is lowest after 3 seconds at
        // 0.965.
        const auto breath =
            static_cast<float>(1 + kBreathDepth * std::sin(2 * pi * seconds / kBreathSeconds));
        mascot->setLocalScale({mascotScale_.x * breath, mascotScale_.y * breath, mascotScale_.z});
    }
    const size_t marks = std::min(sleepMarks.size(), markPlaces_.size());
    for (size_t i = 0; i < marks; ++i) {
        Object* mark = sleepMarks[i].get();
        if (!mark) continue;
        // Spreads the marks evenly over one rise. With three marks at 1.8 seconds the phases are
        // 0.5, about 0.83 and about 0.17.
        const double phase = std::fmod(seconds / kMarkSeconds + double(i) / double(marks), 1.0);
        const auto rise = static_cast<float>(phase);
        mark->setLocalPosition(markPlaces_[i] + Vec3{0.25f * rise, kMarkRise * rise, 0});
        if (Image* image = mark->get<Image>()) {
            Color color = image->color();
            // Alpha is 0 at both ends of the rise and 1 halfway, so the jump back to the start is
            // not seen.
            color.a = static_cast<float>(std::sin(pi * phase));
            image->setColor(color);
        }
    }
}

}  // namespace tn
