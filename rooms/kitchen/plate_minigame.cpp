// The kitchen's plate game: food in three colours and bombs fall from the top of the pop-up.
// Dragged onto the plate of its colour, a food is caught: its stack grows by a plate and the bar
// fills. A touched bomb puffs away three catches and the top plate of every stack. A full bar
// ends the game.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "rooms/core/room_steps.h"
#include "rooms/kitchen/kitchen_script.h"

namespace tn {

namespace {

constexpr double kFirstItemWait = 1.0;  // after the dialogue box
constexpr float kBarSeconds = 0.5f;
constexpr float kPlateStep = 0.2f;    // each caught food puts a plate this much higher
constexpr int kBombCost = 3;          // catches a bomb takes away
constexpr float kFullEnough = 1e-4f;  // sums of tenths land a hair either side of 1
// The gentlest game a child who keeps missing gets: food under half the pull, so about two
// thirds of the speed, and a quarter of the bombs.
constexpr float kGentlestPull = 0.45f;
constexpr float kGentlestBombs = 0.25f;
// The hint's food is at least this high over its plate (world units): a few seconds of fall.
constexpr float kTimeToDrag = 1.5f;

bool isBomb(const Object& item) {
    return item.name == "bomb";
}

void setBody(Object& item, BodyType type) {
    if (auto* body = item.get<RigidBody2D>()) body->setBodyType(type);
}

}  // namespace

void KitchenScript::miniGamePopUpOpened() {
    show(barImage, true);
}

void KitchenScript::dialogueBoxHidden() {
    startRoutine(firstItemSequence());
}

Routine KitchenScript::firstItemSequence() {
    co_await wait(kFirstItemWait);
    plateGame.itemDue = true;
}

void KitchenScript::delay() {
    startRoutine(delaySequence());
}

Routine KitchenScript::delaySequence() {
    co_await wait(delayTime);
    plateGame.itemDue = true;
}

void KitchenScript::spawnItem() {
    plateGame.itemDue = false;
    if (items.empty()) {
        Log::line("no items to drop");
        return;
    }
    Engine& e = engine();
    auto pick = [&]() -> const Ref<Object>& {
        return items[static_cast<size_t>(e.random.range(0, int(items.size())))];
    };
    const Ref<Object>* pattern = &pick();
    // An eased game lets fewer bombs through: a bomb drawn is kept only at the eased share.
    if (plateEase.level() > 0 && *pattern && isBomb(**pattern) &&
        e.random.value() >= plateEase.ease(kGentlestBombs))
        pattern = &pick();
    const float x = e.random.range(minX, maxX);
    if (!*pattern) {
        Log::line("items has an empty entry");
    } else {
        Object& item = e.instantiate(**pattern, {x, maxY, 0});
        item.name = (*pattern)->name;
        item.setRotation(Quat::identity());
        setBody(item, BodyType::Dynamic);
        if (auto* body = item.get<RigidBody2D>())
            body->setGravityScale(body->gravityScale() * plateEase.ease(kGentlestPull));
        instantiatedItems.emplace_back(&item);
    }
    delay();
}

// ---- touches: a bomb puffs away, a food is taken ----

void KitchenScript::miniGamePopUpTouchBegin() {
    // A copy: a bomb leaves the list while it is scanned.
    const std::vector<Ref<Object>> inPlay = instantiatedItems;
    for (const Ref<Object>& item : inPlay) {
        if (!touched(item)) continue;
        if (isBomb(*item)) {
            touchBomb(*item);
            continue;
        }
        pickItem(*item);
        return;
    }
}

void KitchenScript::touchBomb(Object& bomb) {
    setBody(bomb, BodyType::Static);
    plateEase.missed();
    playAt(bombPS, bomb.position());
    playEffect(bombSound);
    bomb.setActive(false);
    engine().destroy(bomb);
    eraseItem(instantiatedItems, &bomb);
    setFill(fillAmount - kBombCost * differenceAmount);
    struct Stack {
        std::vector<Ref<Object>>* plates;
        int* order;
    };
    for (Stack s : {Stack{&instantiatedGreenPlate, &greenSortingOrder},
                    Stack{&instantiatedPinkPlate, &pinkSortingOrder},
                    Stack{&instantiatedBrownPlate, &brownSortingOrder}}) {
        if (s.plates->empty()) continue;
        if (Object* top = s.plates->back().get()) {
            top->setActive(false);
            engine().destroy(*top);
        }
        s.plates->pop_back();
        --*s.order;
    }
}

// Held without blocking other touches: the food keeps no animator of its own to stop.
void KitchenScript::pickItem(Object& item) {
    selectedItem = &item;
    setSortingLayer(item, kPopUpDragLayer);
    playClick();
    previousPosition = item.position();
}

void KitchenScript::setFill(float amount) {
    fillAmount = std::max(amount, 0.0f);
    if (barFillImage) Tween::imageFill(*barFillImage, fillAmount, kBarSeconds);
}

// ---- a food dragged onto its plate ----

bool KitchenScript::catchOnPlate(Object& item) {
    if (std::find(instantiatedItems.begin(), instantiatedItems.end(), &item) ==
        instantiatedItems.end())
        return false;
    for (const Ref<Object>& plate : plates) {
        if (!plate || plate->tag != item.tag || !overlaps(&item, plate.get())) continue;
        addPlate(*plate);
        item.setActive(false);
        eraseItem(instantiatedItems, &item);
        engine().destroy(item);
        letGo();
        plateEase.won();
        stepDone(plate->position());
        setFill(fillAmount + differenceAmount);
        if (fillAmount >= 1 - kFullEnough) {
            plateGame.barFull = true;
            fillAmount = 0;
            for (const Ref<Object>& left : instantiatedItems)
                if (left) engine().destroy(*left);
            instantiatedItems.clear();
            exitPopUp();
        }
        return true;
    }
    return false;
}

void KitchenScript::addPlate(const Object& basePlate) {
    std::vector<Ref<Object>>* stack = nullptr;
    int* order = nullptr;
    if (basePlate.tag == "green") {
        stack = &instantiatedGreenPlate;
        order = &greenSortingOrder;
    } else if (basePlate.tag == "pink") {
        stack = &instantiatedPinkPlate;
        order = &pinkSortingOrder;
    } else if (basePlate.tag == "brown") {
        stack = &instantiatedBrownPlate;
        order = &brownSortingOrder;
    } else {
        return;
    }
    const Object* top = stack->empty() ? &basePlate : stack->back().get();
    if (!top) top = &basePlate;
    const Vec3 at = top->position() + Vec3{0, kPlateStep, 0};
    Object& plate = engine().instantiate(*top, at);
    plate.setRotation(Quat::identity());
    ++*order;
    if (auto* sprite = plate.get<SpriteRenderer>()) sprite->setSortingOrder(*order);
    stack->emplace_back(&plate);
}

// ---- the hint when the child stops: the food next to land, taken to its plate ----

bool KitchenScript::miniGameWaits() const {
    return !stop && !selectedItem && !plateGame.barFull;
}

// The food the hand is on stays its food until it is caught, taken or falls past its plate;
// then the one with time left to be caught that lands first.
std::optional<RoomController::HandStroke> KitchenScript::miniGameStroke() {
    auto plateOf = [&](const Object& food) -> Object* {
        const auto plate = std::find_if(plates.begin(), plates.end(), [&](const Ref<Object>& p) {
            return p && p->tag == food.tag;
        });
        return plate == plates.end() ? nullptr : plate->get();
    };
    // How high over its plate the food is (world units); none when one of them is not there.
    auto heightOver = [&](Object& food) -> std::optional<float> {
        const std::optional<Bounds> b = colliderBounds(&food);
        const std::optional<Bounds> p = colliderBounds(plateOf(food));
        if (!b || !p) return std::nullopt;
        return b->min.y - p->max.y;
    };
    const auto inPlay = [&](const Ref<Object>& item) {
        return item && std::find(instantiatedItems.begin(), instantiatedItems.end(), item) !=
                           instantiatedItems.end();
    };
    if (!inPlay(hintFood_) || heightOver(*hintFood_).value_or(-1) < 0) {
        hintFood_.reset();
        float lowest = 0;
        for (const Ref<Object>& item : instantiatedItems) {
            if (!item || isBomb(*item)) continue;
            const std::optional<float> over = heightOver(*item);
            // One already low over the plates leaves no time for the drag.
            if (!over || *over < kTimeToDrag) continue;
            if (!hintFood_ || *over < lowest) {
                hintFood_ = item;
                lowest = *over;
            }
        }
    }
    if (!hintFood_) return std::nullopt;
    return HandStroke{idleHint.get(), hintFood_.get(), fingertipOn(*hintFood_),
                      fingertipOn(*plateOf(*hintFood_))};
}

// ---- the floor below the play area, and the close ----

void KitchenScript::itemFell(Object& item) {
    const auto it = std::find(instantiatedItems.begin(), instantiatedItems.end(), &item);
    if (it == instantiatedItems.end()) return;
    // A food that got away makes the next ones gentler; a bomb let fall is as it should be.
    if (!isBomb(item)) plateEase.missed();
    instantiatedItems.erase(it);
    engine().destroy(item);
}

void KitchenScript::miniGamePopUpClosed() {
    show(barImage, false);
    miniGameObject.reset();
    for (auto* stack : {&instantiatedGreenPlate, &instantiatedPinkPlate, &instantiatedBrownPlate}) {
        for (const Ref<Object>& plate : *stack) {
            if (!plate) continue;
            plate->setActive(false);
            engine().destroy(*plate);
        }
        stack->clear();
    }
}

}  // namespace tn
