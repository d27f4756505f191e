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

constexpr float kFadeStep = 0.01f;
const Vec3 kExitPoint{6, 0, 0};
constexpr float kExitSeconds = 1.0f;
constexpr float kSpongeBesideBottle = 0.35f;
constexpr float kPourAngle = -27.0f;
constexpr float kUprightAngle = 27.0f;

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
    if (putSoap)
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
        if (!collider || !collider->enabled() || !overlaps(contact, stain) || moveGate != 0)
            continue;
        auto* sprite = stain->get<SpriteRenderer>();
        if (!sprite) continue;
        Color c = sprite->color();
        c.a -= kFadeStep;
        sprite->setColor(c);
        if (c.a > 0) continue;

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
    if (++cleaningCounter == numberOfCleaningTasks) {
        cleaningCounter = 0;
        taskComplete();
        removeTask();
        activateRepairIndicator();
    }
    if (toolField == &RoomController::sponge) {
        putSoap = false;
        if (soapBottle) Tween::move(*soapBottle, kExitPoint, kExitSeconds);
    }
    Ref<RoomController> self(this);
    Ref<Object> flown(&tool);
    Tween::move(tool, kExitPoint, kExitSeconds).onComplete([self, flown, toolField] {
        if (!self) return;
        if (flown) setSortingLayer(*flown, kDefaultLayer);
        (self.get()->*toolField).reset();
        self->stop = false;
    });
}

bool RoomController::soapCheck(Object& sponge) {
    Object* bottle = soapBottle.get();
    if (!overlaps(&sponge, bottle)) return false;
    show(soapBottleIndicator, false);
    letGo();
    setSortingLayer(sponge, kDefaultLayer);

    Ref<RoomController> self(this);
    Ref<Object> spongeRef(&sponge), bottleRef(bottle);
    const Vec3 beside{bottle->position().x + kSpongeBesideBottle, bottle->position().y, 0};
    Tween::move(sponge, beside, 0.6f).onComplete([self, spongeRef, bottleRef] {
        if (!self || !bottleRef) return;
        Tween::rotateTo(*bottleRef, kPourAngle, 0.5f).onComplete([self, spongeRef, bottleRef] {
            if (!self) return;
            if (SoundManager* sound = SoundManager::instance.get())
                sound->playEffect(self->squeezeSound);
            if (self->soapPS) self->soapPS->play();
            self->startRoutine(self->soapPause(spongeRef, bottleRef));
        });
    });
    return true;
}

Routine RoomController::soapPause(Ref<Object> sponge, Ref<Object> bottle) {
    co_await wait(1.5);
    if (soapPS) soapPS->stop();
    co_await wait(0.5);
    if (!bottle) co_return;
    Ref<RoomController> self(this);
    Tween::rotateTo(*bottle, kUprightAngle, 0.5f).onComplete([self, sponge] {
        if (self) self->soapPoured(sponge);
    });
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
    putSoap = true;
    stop = false;
}

}  // namespace tn
