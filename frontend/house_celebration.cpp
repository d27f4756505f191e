#include "frontend/house_celebration.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "shell/random_pick.h"
#include "shell/show.h"
#include "shell/sound_manager.h"

namespace tn {
namespace {

constexpr float kRoomPopSeconds = 0.35f;  // each room comes up over this long
constexpr float kRoomGapSeconds = 0.45f;  // between two rooms
constexpr float kCheerAfter = 0.3f;       // after the last room, before the mascot cheers
constexpr float kButtonAfter = 1.2f;      // after the cheer, before the way on shows
constexpr float kTop = 460, kBottom = -460, kHalfWidth = 560;  // canvas units, centre origin
constexpr float kFallMin = 2.6f, kFallMax = 4.2f;              // seconds from top to bottom
constexpr float kSway = 40;                                    // canvas units either side
constexpr float kPi = 3.14159265f;

void playEffect(const ClipRef& clip) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->playEffect(clip);
}

void setAnimator(const Ref<Object>& o, bool on) {
    if (!o) return;
    if (Animator* animator = o->get<Animator>()) animator->setEnabled(on);
}

}  // namespace

void HouseCelebration::describe(ClassBuilder<HouseCelebration>& c) {
    c.field("panel", &HouseCelebration::panel)
        .field("rooms", &HouseCelebration::rooms)
        .field("ticks", &HouseCelebration::ticks)
        .field("mascot", &HouseCelebration::mascot)
        .field("continueButton", &HouseCelebration::continueButton)
        .field("confettiPiece", &HouseCelebration::confettiPiece)
        .field("confettiColors", &HouseCelebration::confettiColors)
        .field("confettiCount", &HouseCelebration::confettiCount)
        .field("fanfare", &HouseCelebration::fanfare)
        .field("popSound", &HouseCelebration::popSound)
        .field("cheers", &HouseCelebration::cheers)
        .method("Close", &HouseCelebration::close);
}
TN_REGISTER_BEHAVIOUR(HouseCelebration);

void HouseCelebration::start() {
    if (shown_) return;  // asked to celebrate before its own start
    show(panel, false);
}

void HouseCelebration::update() {
    const Input& input = engine().system<Input>();
    if (shown_ && input.backKeyDown()) {
        close();
        closedByBack_ = true;
    } else if (closedByBack_ && !input.backKeyHeld()) {
        closedByBack_ = false;
    }
}

void HouseCelebration::celebrate() {
    if (shown_) return;
    shown_ = true;
    show(panel, true);
    for (const Ref<Object>& room : rooms)
        if (room) room->setLocalScale({0, 0, 1});
    for (const Ref<Object>& tick : ticks) show(tick, false);
    show(continueButton, false);
    setAnimator(mascot, false);
    playEffect(fanfare);
    dropConfetti();
    startRoutine(party());
}

// The rooms come up in their order, each with its tick and a pop; then the mascot cheers, and
// a moment later the way on shows.
Routine HouseCelebration::party() {
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (rooms[i])
            co_await Tween::scale(*rooms[i], {1, 1, 1}, kRoomPopSeconds).ease(Ease::OutBack);
        if (i < ticks.size()) show(ticks[i], true);
        playEffect(popSound);
        co_await wait(kRoomGapSeconds - kRoomPopSeconds);
    }
    co_await wait(kCheerAfter);
    setAnimator(mascot, true);
    if (const ClipRef* cheer = pickRandom(engine().random, cheers, "cheers")) playEffect(*cheer);
    co_await wait(kButtonAfter);
    show(continueButton, true);
}

void HouseCelebration::dropConfetti() {
    if (!confettiPiece || !panel) return;
    Random& random = engine().random;
    for (int i = 0; i < confettiCount; ++i) {
        Object& piece = engine().instantiate(*confettiPiece, panel.get());
        piece.setActive(true);
        if (Image* image = piece.get<Image>()) {
            if (const Color* color = pickRandom(random, confettiColors, "confettiColors"))
                image->setColor(*color);
        }
        fall(piece, random.range(0.0f, kFallMax));
    }
}

// A piece falls from above the screen to below it, swaying, and starts again from the top,
// for as long as the party is up (its tween ends with it).
void HouseCelebration::fall(Object& piece, float delay) {
    auto* rect = piece.get<UiRect>();
    if (!rect) return;
    Random& random = engine().random;
    const float x = random.range(-kHalfWidth, kHalfWidth);
    const float phase = random.range(0.0f, 2 * kPi);
    const float seconds = random.range(kFallMin, kFallMax);
    rect->setAnchoredPosition({x, kTop});
    Tween::value(piece, 0, 1, seconds,
                 [rect, x, phase](float t) {
                     const float sway = kSway * std::sin(phase + t * 3 * kPi);
                     rect->setAnchoredPosition({x + sway, kTop + (kBottom - kTop) * t});
                 })
        .ease(Ease::Linear)
        .delay(delay)
        .onComplete(ifAlive(this, &HouseCelebration::fallAgain, Ref<Object>(&piece)));
}

void HouseCelebration::fallAgain(Ref<Object> piece) {
    if (piece && shown_) fall(*piece, 0);
}

void HouseCelebration::close() {
    if (!shown_) return;
    shown_ = false;
    if (SoundManager* sound = SoundManager::instance.get()) sound->playEffect(sound->buttonClick);
    show(panel, false);
}

bool HouseCelebration::busy() const {
    return shown_ || closedByBack_;
}

}  // namespace tn
