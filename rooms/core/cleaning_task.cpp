// The cleaning task: a held tool fades the stains of its kind under its working end; the
// sponge first has to be soaped at the bottle.
#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "rooms/core/room_controller.h"
#include "shell/sound_manager.h"

namespace tn {

namespace {

// A stain taken as clean while it still shows a trace fades out over this long.
constexpr float kTraceFadeSeconds = 0.3f;
const Vec3 kExitPoint{6, 0, 0};
constexpr float kExitSeconds = 1.0f;
constexpr float kSpongeBesideBottle = 0.35f;
constexpr float kPourAngle = -27.0f;
constexpr float kUprightAngle = 27.0f;
// The soaped sponge goes back to where it was taken, clear of the bottle and on screen.
constexpr float kSpongeHomeSeconds = 0.5f;

void playAt(const Ref<ParticleSystem>& effect, Vec3 where) {
    if (!effect) return;
    effect->object().setPosition(where);
    effect->play();
}

}  // namespace

bool RoomController::cleaningChecks(Object& tool) {
    if (tool.name == "mop")
        return fadeStains(puddles, puddleIndicators, "puddleIndicators", mopCollider.get(),
                          &RoomController::mop, tool);
    if (tool.name == "brush")
        return fadeStains(webs, webIndicators, "webIndicators", brushCollider.get(),
                          &RoomController::brush, tool);
    if (cleaning.spongeSoaped)
        return fadeStains(dirts, dirtIndicators, "dirtIndicators", &tool, &RoomController::sponge,
                          tool);
    return soapCheck(tool);
}

bool RoomController::fadeStains(std::vector<Ref<Object>>& stains, std::vector<Ref<Object>>& hints,
                                const char* hintsName, const Object* contact,
                                Ref<Object> RoomController::*toolField, Object& tool) {
    for (size_t i = 0; i < stains.size(); ++i) {
        Object* stain = stains[i].get();
        auto* collider = stain ? stain->get<Collider2D>() : nullptr;
        if (!collider || !collider->enabled() || !overlaps(contact, stain) || moveGate.armed != 0)
            continue;
        auto* sprite = stain->get<SpriteRenderer>();
        if (!sprite) continue;
        Color c = sprite->color();
        c.a -= fadeStep;
        sprite->setColor(c);
        if (c.a > 0 && c.a >= stainGoneBelow) continue;
        if (c.a > 0) Tween::spriteFade(*sprite, 0, kTraceFadeSeconds);

        // Gone. The stain that moves up into this place is looked at on a later frame.
        stains.erase(stains.begin() + static_cast<std::ptrdiff_t>(i));
        collider->setEnabled(false);
        if (i < hints.size()) show(hints[i], false);
        eraseAt(hints, i, hintsName);
        SoundManager* sound = SoundManager::instance.get();
        if (sound) sound->stopLoop();
        playAt(completePS, stain->position());
        if (sound) sound->playEffect(completeSound);
        if (stains.empty()) {
            finishKind(toolField, tool);
            return true;
        }
    }
    return false;
}

void RoomController::finishKind(Ref<Object> RoomController::*toolField, Object& tool) {
    letGo();
    if (++cleaning.kindsDone == numberOfCleaningTasks) {
        cleaning.kindsDone = 0;
        taskComplete();
        removeTask();
        activateRepairIndicator();
    }
    if (toolField == &RoomController::sponge) {
        cleaning.spongeSoaped = false;
        if (soapBottle) Tween::move(*soapBottle, kExitPoint, kExitSeconds);
    }
    startRoutine(toolExit(toolField, &tool));
}

// The finished tool flies off to the exit point and is forgotten; touches are free again.
Routine RoomController::toolExit(Ref<Object> RoomController::*toolField, Ref<Object> tool) {
    co_await Tween::move(*tool, kExitPoint, kExitSeconds);
    setSortingLayer(*tool, kDefaultLayer);
    (this->*toolField).reset();
    stop = false;
}

bool RoomController::soapCheck(Object& sponge) {
    Object* bottle = soapBottle.get();
    if (!overlaps(&sponge, bottle)) return false;
    show(soapBottleIndicator, false);
    letGo();
    setSortingLayer(sponge, kDefaultLayer);

    startRoutine(soapSequence(&sponge, bottle, previousPosition));
    return true;
}

// The sponge goes beside the bottle, the bottle tips and pours for 1.5 s, stands up again
// half a second later, and the soaped sponge glides back `home`, where it was taken: beside the
// bottle it would stand behind it, or off the edge of the screen.
Routine RoomController::soapSequence(Ref<Object> sponge, Ref<Object> bottle, Vec3 home) {
    const Vec3 beside{bottle->position().x + kSpongeBesideBottle, bottle->position().y, 0};
    co_await Tween::move(*sponge, beside, 0.6f);
    if (!bottle) co_return;
    co_await Tween::rotateTo(*bottle, kPourAngle, 0.5f);
    if (SoundManager* sound = SoundManager::instance.get()) sound->playEffect(squeezeSound);
    if (soapPS) soapPS->play();
    co_await wait(1.5);
    if (soapPS) soapPS->stop();
    co_await wait(0.5);
    if (!bottle) co_return;
    co_await Tween::rotateTo(*bottle, kUprightAngle, 0.5f);
    soapPoured(sponge);
    // Free at once, as any soaped sponge: a finger that takes it on its way stops the glide.
    if (sponge) Tween::move(*sponge, home, kSpongeHomeSeconds);
}

void RoomController::soapPoured(Ref<Object> soaped) {
    if (soaped) enableAnimator(*soaped, true);
    for (const Ref<Object>& dirt : dirts) {
        auto* collider = dirt ? dirt->get<Collider2D>() : nullptr;
        if (!collider) continue;
        if (rules().soapMakesDirtTrigger)
            collider->setTrigger(true);
        else
            collider->setEnabled(true);
    }
    cleaning.spongeSoaped = true;
    stop = false;
}

}  // namespace tn
