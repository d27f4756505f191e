// The bedroom's shirt game: tap the highlighted spot on the shirt in play and its colour
// spreads one picture further; a shirt whose series is used up leaves and the next comes in.
#include "engine/render/sprite_renderer.h"
#include "rooms/bedroom/bedroom_script.h"
#include "rooms/core/room_steps.h"

namespace tn {

namespace {

constexpr Vec3 kShirtLeaves{8, 0, 0};  // a finished shirt slides this far to the right
constexpr Vec3 kShirtInPlay{0, 0, 0};
constexpr double kFinishedShirtWait = 1.0;

}  // namespace

void BedroomScript::dialogueBoxHidden() {
    showAt(minigameIndicators, 0, true, "minigameIndicators");
}

void BedroomScript::hideRoomHints() {
    showAll(minigameIndicators, false);
}

// The colour follows the shirt's name, not its place in the list.
std::vector<SpriteRef>* BedroomScript::seriesOf(const Object& inPlay) {
    if (inPlay.name == "Shirt 1") return &blueShirtSprite;
    if (inPlay.name == "Shirt 2") return &purpleShirtSprite;
    if (inPlay.name == "Shirt 3") return &greenShirtSprite;
    return nullptr;
}

void BedroomScript::miniGamePopUpTouchBegin() {
    if (shirt.empty() || !shirt[0] || tapArea.empty() || !touched(tapArea[0])) return;
    Object& inPlay = *shirt[0];
    std::vector<SpriteRef>* series = seriesOf(inPlay);
    // A finished shirt still leaving, or a series shorter than the spots: nothing left to show.
    if (series && series->empty()) return;
    showAt(minigameIndicators, 0, false, "minigameIndicators");
    playClick();
    if (!series) {
        Log::line("no colour series for " + inPlay.name);
        return;
    }
    if (auto* sprite = inPlay.get<SpriteRenderer>()) sprite->setSprite(series->front());
    playEffect(paintSound);
    eraseAt(tapArea, 0, "tapArea");
    series->erase(series->begin());
    eraseAt(minigameIndicators, 0, "minigameIndicators");
    if (!series->empty()) {
        // A shirt still sliding in shows its next spot when it has arrived.
        if (!shirtArriving_) showAt(minigameIndicators, 0, true, "minigameIndicators");
        return;
    }
    stepDone(inPlay.position());
    nextShirt();
}

void BedroomScript::nextShirt() {
    startRoutine(shirtLeaves());
}

Routine BedroomScript::shirtLeaves() {
    co_await wait(kFinishedShirtWait);
    if (shirt.empty() || !shirt[0]) co_return;
    const Ref<Object> finished = shirt[0];
    co_await glide(*finished, finished->position() + kShirtLeaves);
    eraseItem(shirt, finished.get());
    resetValues();
    if (shirt.empty() || !shirt[0]) {
        exitPopUp();
        co_return;
    }
    const Ref<Object> next = shirt[0];
    shirtArriving_ = true;
    co_await glide(*next, kShirtInPlay);
    shirtArriving_ = false;
    showAt(minigameIndicators, 0, true, "minigameIndicators");
}

void BedroomScript::resetValues() {
    refill(minigameIndicators, minigameIndicatorsR);
    refill(tapArea, tapAreaR);
}

}  // namespace tn
