// The washroom's platformer: the germ runs and jumps with the on-screen joystick and jump
// button, picks up every mushroom to open the door and walks out through it. Prickly things and
// walking germs cost a heart; the power mushroom from the bubble box makes the germ knock
// walking germs over until its timer runs out.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "rooms/core/room_steps.h"
#include "rooms/washroom/washroom_script.h"
#include "shell/sound_manager.h"

namespace tn {

namespace {

// An upper limit: powerTransition takes the smaller of this and the germ's child count, so a germ
// with fewer children is still handled.
constexpr size_t kGermPictureParts = 5;  // the children of the germ that change picture
constexpr float kPictureFadeSeconds = 0.5f;
constexpr float kDoorFadeSeconds = 1.0f;
// Rise and settle are offsets played one after the other, so the mushroom comes to rest 0.45 -
// 0.23 = 0.22 above where it started.
constexpr Vec3 kPowerMushroomRise{0, 0.45f, 0};
constexpr Vec3 kPowerMushroomSettle{0, -0.23f, 0};
constexpr float kPowerMushroomStepSeconds = 0.5f;
constexpr double kHitPause = 0.5;
// The hop is added to the place where the germ was hit, while the fall ends at a fixed height,
// whichever platform the hit happened on.
constexpr Vec3 kHitHop{0, 0.5f, 0};
constexpr float kHitHopSeconds = 0.5f;
constexpr float kFallToY = -4;
constexpr float kFallSeconds = 1.0f;
constexpr float kHeartShrinkSeconds = 0.5f;
constexpr Vec3 kGameOverScreenIn{0, 0, 0};
constexpr float kGameOverSlideSeconds = 3.0f;
// Standing: something solid right under the germ's feet, and the germ not going up. A body at
// rest on a platform keeps a vertical speed of a few hundredths from the solver now and then.
constexpr float kFeetProbe = 0.04f;
constexpr float kRestingSpeed = 0.05f;

// Null for an empty reference as well as for an item without a body, so callers test the result
// before using it.
RigidBody2D* bodyOf(const Ref<Object>& item) {
    return item ? item->get<RigidBody2D>() : nullptr;
}

void enableCollider(const Ref<Object>& item, bool on) {
    if (auto* collider = item ? item->get<Collider2D>() : nullptr) collider->setEnabled(on);
}

// The door, the trigger box, the power mushroom and the enemies are asked this before their touch
// counts; switching the collider off is how each is taken out of play.
bool colliderOn(const Ref<Object>& item) {
    const auto* collider = item ? item->get<Collider2D>() : nullptr;
    return collider && collider->enabled();
}

void setButtons(const std::vector<Ref<Object>>& list, bool interactable) {
    for (const Ref<Object>& item : list)
        if (auto* button = item ? item->get<Button>() : nullptr)
            button->setInteractable(interactable);
}

SoundManager* sounds() {
    return SoundManager::instance.get();
}

}  // namespace

// ---- opening and closing ----

void WashroomScript::miniGamePopUpOpened() {
    paceEnemies();
    showAll(controlButtons, true);
    setButtons(controlButtons, true);
}

// The germ obeys the controls from here on, not from the opening of the pop-up. Multi-touch lets
// one finger hold the stick while another taps jump; closing the pop-up turns it off again.
void WashroomScript::dialogueBoxHidden() {
    platformer.germControlled = true;
    engine().system<Input>().setMultiTouch(true);
}

// Everything is fresh for the next game. A power-up still counting ends here as a hit ends it,
// and the germ falls again (an obstacle had taken its gravity away).
void WashroomScript::miniGamePopUpClosed() {
    enableDoors(true);
    platformer.germControlled = false;
    // Stops the count-down routine too, which would otherwise run on into the next game and start
    // a picture change there.
    if (platformer.powerUp) endPowerUp();
    resetMinigameValues();
    if (gameOverScreen) gameOverScreen->setPosition(gameOverScreenPosition_);
    if (germ) germ->setPosition(germPosition_);
    if (RigidBody2D* body = bodyOf(germ)) body->setVelocity({0, 0});
    setGravity(1);
    setButtons(gameOverButtons, false);
    enableAnimators(gameOverButtons, false);
    showAll(controlButtons, false);
    setButtons(controlButtons, false);
    engine().system<Input>().setMultiTouch(false);
}

// ---- every frame of play ----

void WashroomScript::platformerStep() {
    // The stick is read first because the jump below takes its direction from dirX_; fixedUpdate
    // and lateUpdate use the same stored value.
    const Input& input = engine().system<Input>();
    dirX_ = input.axis("Horizontal");
    // Without a new press jumpWhenAble still has to run: it notes when the germ last stood and
    // carries out a press remembered from a moment ago.
    if (input.buttonDown("Jump"))
        doJump();
    else
        jumpWhenAble();
    takeMushroom();
    touchObstacles();
    touchTriggerBox();
    if (powerMushroom && colliderOn(powerMushroom) && touchesGerm(powerMushroom))
        eatPowerMushroom();
    // powerTransition raises this flag when the power-up begins. It is lowered before the
    // count-down starts, so one power-up starts one count-down.
    if (platformer.timerStart) {
        platformer.timerStart = false;
        timerContinue();
    }
    touchEnemies();
    touchDoor();
}

void WashroomScript::fixedUpdate() {
    // While the germ is not under control its speed is left alone, so that a freeze holds and the
    // hit and fall movements are not fought by the stick.
    if (!platformer.germControlled) return;
    RigidBody2D* body = bodyOf(germ);
    if (!body) return;
    // A small finger lets go of the stick to tap jump: the jump carries on the way it set off.
    const float run = leaping_ && dirX_ == 0 ? leapSpeed_ : dirX_ * moveSpeed;
    // The sideways speed is replaced and the vertical one kept; otherwise each physics step would
    // wipe out the jump and the pull of gravity.
    body->setVelocity({run, body->velocity().y});
}

void WashroomScript::lateUpdate() {
    checkWhereToFace();
}

bool WashroomScript::touchesGerm(const Ref<Object>& item) const {
    return overlaps(item.get(), germ.get());
}

// Looks for solid ground just below the collider at its left edge, centre and right edge, so a
// germ with one edge still over a platform counts as standing. Both the jump and the hint's
// miniGameWaits rest on this answer.
bool WashroomScript::standing() const {
    const RigidBody2D* body = bodyOf(germ);
    const auto feet = colliderBounds(germ.get());
    if (!body || !feet || body->velocity().y > kRestingSpeed) return false;
    const float below = feet->min.y - kFeetProbe;
    const float xs[] = {feet->min.x, feet->center().x, feet->max.x};
    const auto& physics = engine().system<PhysicsSystem>();
    return std::any_of(std::begin(xs), std::end(xs), [&](float x) {
        // Triggers are passed through and so hold nothing up, and the germ's own collider must not
        // count as its floor.
        for (const Collider2D* under : physics.overlapPoint({x, below}))
            if (!under->isTrigger() && &under->object() != germ.get()) return true;
        return false;
    });
}

// The press is noted with its time, not acted on outright: one made shortly before landing is kept
// for jumpMemory seconds and used on touching down.
void WashroomScript::doJump() {
    jumpAskedAt_ = engine().time.time;
    jumpWhenAble();
}

// Jumps when a recent press meets ground, or ground left no longer than ledgeGrace ago. Runs each
// frame of play, since landing is noticed here as well.
void WashroomScript::jumpWhenAble() {
    RigidBody2D* body = bodyOf(germ);
    if (!body) return;
    const double now = engine().time.time;
    const bool onSomething = standing();
    if (onSomething) {
        stoodAt_ = now;
        leaping_ = false;
    }
    if (now - jumpAskedAt_ > jumpMemory) return;
    // The speed test tells a germ that walked off a ledge from one already going up, which gets no
    // second jump in the air.
    const bool justLeft = now - stoodAt_ <= ledgeGrace && body->velocity().y <= kRestingSpeed;
    if (!onSomething && !justLeft) return;
    // Both times are used up together: the press cannot fire twice, and the grace after a ledge
    // cannot allow another jump before the germ stands again.
    jumpAskedAt_ = stoodAt_ = kLongAgo;
    playEffect(jumpSound);
    // With the stick let go, the germ leaps the way it looks.
    const float facing = platformer.facesRight ? 1.0f : -1.0f;
    // A stick pushed halfway gives half of moveSpeed. The speed is kept so that fixedUpdate can
    // hold it when the stick is let go in mid-air.
    leapSpeed_ = (dirX_ != 0 ? dirX_ : facing) * moveSpeed;
    leaping_ = true;
    // The upward speed is set, not added, so a jump made while slipping off a ledge is as strong
    // as one from the floor.
    body->setVelocity({leapSpeed_, jumpForce});
}

void WashroomScript::checkWhereToFace() {
    if (!germ) return;
    // The turn to the right is made once, guarded by facesRight, while the left pose is set
    // outright, so repeating it each frame changes nothing. A centred stick keeps the last
    // direction, which jumps and hints then use.
    if (dirX_ > 0 && !platformer.facesRight) {
        germ->rotate({0, 180, 0});
        platformer.facesRight = true;
    } else if (dirX_ < 0) {
        germ->setEulerAngles({0, 0, 0});
        platformer.facesRight = false;
    }
}

// ---- mushrooms and the door ----

void WashroomScript::takeMushroom() {
    // Takes the first mushroom touched, one per frame; a second one touched at the same time is
    // picked up on the next frame.
    const auto it = std::find_if(mushrooms.begin(), mushrooms.end(),
                                 [&](const Ref<Object>& m) { return touchesGerm(m); });
    if (it == mushrooms.end()) return;
    (*it)->setActive(false);
    mushrooms.erase(it);
    playEffect(itemSound);
    // Past this line the last mushroom is gone, and the door starts to appear.
    if (!mushrooms.empty() || !door) return;
    if (doorPS) doorPS->play();
    playEffect(doorSound);
    door->setActive(true);
    startRoutine(doorAppears(door));
}

// Door and frame fade in together over the same time, so waiting for the frame covers both.
// Without a frame picture there is no wait and the door opens at once.
Routine WashroomScript::doorAppears(Ref<Object> shownDoor) {
    if (auto* sprite = shownDoor->get<SpriteRenderer>())
        Tween::spriteFade(*sprite, 1, kDoorFadeSeconds);
    Object* frame = shownDoor->child(0);
    auto* frameSprite = frame ? frame->get<SpriteRenderer>() : nullptr;
    if (frameSprite) co_await Tween::spriteFade(*frameSprite, 1, kDoorFadeSeconds);
    // The door is checked again because it may have gone during the fade.
    if (!shownDoor) co_return;
    // Until now the collider was off, so touchDoor ignored the germ standing where the door
    // appears.
    enableCollider(shownDoor, true);
    if (doorPS) doorPS->stop();
}

void WashroomScript::touchDoor() {
    if (!colliderOn(door) || !touchesGerm(door)) return;
    platformer.germControlled = false;
    stop = true;
    setButtons(controlButtons, false);
    // With its collider off the door is not touched again on a later frame, so the win is counted
    // once.
    enableCollider(door, false);
    if (RigidBody2D* body = bodyOf(germ)) body->setVelocity({0, 0});
    miniGameEase.won();
    exitPopUp();
}

// ---- what costs a heart ----

void WashroomScript::freezeGerm(bool dropGravity) {
    platformer.germControlled = false;
    leaping_ = false;
    jumpAskedAt_ = stoodAt_ = kLongAgo;
    stop = true;
    if (RigidBody2D* body = bodyOf(germ)) body->setVelocity({0, 0});
    if (dropGravity) setGravity(0);
}

void WashroomScript::touchObstacles() {
    for (const Ref<Object>& obstacle : obstacles) {
        // One heart at most per frame, however many things the germ touches at once.
        if (!platformer.germControlled || !touchesGerm(obstacle)) continue;
        freezeGerm(true);
        setButtons(controlButtons, false);
        // Only the power-up's count-down stops: the door's fade and the power mushroom's rise
        // must still end, or the level could not be finished.
        if (platformer.powerUp && timerRoutine_) {
            stopRoutine(timerRoutine_);
            // powerUp itself stays set for now; hitSequence ends it through endPowerUp after the
            // fall, and the zero tells that call there is no routine left to stop.
            timerRoutine_ = 0;
        }
        playEffect(obstacleHitSound);
        Log::line("hit = " + obstacle->name);
        hit();
    }
}

void WashroomScript::touchEnemies() {
    for (size_t i = 0; i < enemies.size(); ++i) {
        const Ref<Object> enemy = enemies[i];
        if (!colliderOn(enemy) || !touchesGerm(enemy)) continue;
        // Asked before the control test, so a powered germ knocks enemies over and never reaches
        // the code that costs a heart.
        if (platformer.powerUp) {
            enemy->setActive(false);
            enableCollider(enemy, false);
            playEffect(hitSound);
            playAt(hitPS, enemy->position());
            eraseAt(enemies, i, "enemies");
            continue;  // the enemy now at this place waits for the next frame
        }
        if (!platformer.germControlled) continue;
        freezeGerm(false);
        playEffect(obstacleHitSound);
        Log::line("hit = " + enemy->name);
        hit();
    }
}

void WashroomScript::hit() {
    startRoutine(hitSequence());
}

// Pause, hop, fall, then the loss of a heart. With hearts left the germ goes back to its start,
// but mushrooms taken and enemies knocked over stay gone, as the level is not reset here.
Routine WashroomScript::hitSequence() {
    co_await wait(kHitPause);
    if (!germ) co_return;
    playEffect(fallingSound);
    co_await Tween::move(*germ, germ->position() + kHitHop, kHitHopSeconds);
    co_await Tween::move(*germ, {germ->position().x, kFallToY, 0}, kFallSeconds);
    // Done after the fall, so the change back to the ordinary pictures, which has no fade here,
    // comes once the germ has dropped.
    if (platformer.powerUp) endPowerUp();
    if (health.empty() || !health[0] || !health[0]->child(0)) {
        Log::line("no heart to lose");
        co_return;
    }
    co_await Tween::scale(*health[0]->child(0), {0, 0, 0}, kHeartShrinkSeconds);
    eraseAt(health, 0, "health");
    // After the last heart neither control nor gravity is given back here; a restart or the
    // closing of the pop-up does that.
    if (health.empty()) {
        miniGameEase.missed();
        startRoutine(gameOverSequence());
        co_return;
    }
    setButtons(controlButtons, true);
    setGravity(1);
    if (RigidBody2D* body = bodyOf(germ)) body->setVelocity({0, 0});
    germ->setPosition(germPosition_);
    platformer.germControlled = true;
    stop = false;
}

Routine WashroomScript::gameOverSequence() {
    if (SoundManager* sound = sounds()) sound->playLoop(gameOverSound);
    if (!gameOverScreen) co_return;
    co_await Tween::move(*gameOverScreen, kGameOverScreenIn, kGameOverSlideSeconds);
    // The buttons answer once the screen has finished sliding in, so a tap during the slide does
    // not restart the game.
    setButtons(gameOverButtons, true);
    enableAnimators(gameOverButtons, true);
    if (SoundManager* sound = sounds()) sound->stopLoop();
}

void WashroomScript::onClickRestart() {
    if (gameOverScreen) gameOverScreen->setPosition(gameOverScreenPosition_);
    setButtons(gameOverButtons, false);
    enableAnimators(gameOverButtons, false);
    setButtons(controlButtons, true);
    // Unlike the way back after a lost heart, a restart brings back the whole level: hearts,
    // mushrooms, enemies, power mushroom and door.
    resetMinigameValues();
    if (germ) germ->setPosition(germPosition_);
    if (RigidBody2D* body = bodyOf(germ)) body->setVelocity({0, 0});
    platformer.germControlled = true;
    setGravity(1);
    stop = false;
}

void WashroomScript::onClickExit() {
    exitPopUp();
}

// ---- the power-up ----

void WashroomScript::touchTriggerBox() {
    if (!colliderOn(triggerBox) || !touchesGerm(triggerBox)) return;
    // The box works once per game; resetMinigameValues turns its collider on again.
    enableCollider(triggerBox, false);
    if (!powerMushroom) return;
    powerMushroom->setActive(true);
    playEffect(powerMushroomSound);
    startRoutine(powerMushroomRises(powerMushroom));
}

// The collider comes on last, so the mushroom cannot be eaten while it is still rising.
Routine WashroomScript::powerMushroomRises(Ref<Object> mushroom) {
    co_await Tween::move(*mushroom, mushroom->position() + kPowerMushroomRise,
                         kPowerMushroomStepSeconds);
    co_await Tween::move(*mushroom, mushroom->position() + kPowerMushroomSettle,
                         kPowerMushroomStepSeconds);
    enableAnimator(*mushroom, true);
    enableCollider(mushroom, true);
}

void WashroomScript::eatPowerMushroom() {
    // The germ hangs in the air while its picture changes; powerTransition gives gravity and
    // control back at its end.
    freezeGerm(true);
    powerMushroom->setActive(false);
    enableCollider(powerMushroom, false);
    setButtons(controlButtons, false);
    playEffect(specialItemSound);
    startRoutine(powerTransition(true));
}

// The germ's picture fades out, changes and fades back; then play goes on.
Routine WashroomScript::powerTransition(bool on) {
    if (!germ) co_return;
    const size_t parts = std::min(kGermPictureParts, germ->childCount());
    Tween last;
    for (size_t i = 0; i < parts; ++i)
        if (auto* sprite = germ->child(i)->get<SpriteRenderer>())
            last = Tween::spriteFade(*sprite, 0, kPictureFadeSeconds);
    // The parts fade at the same time and for equally long, so waiting for the last one started
    // waits for them all.
    co_await last;
    // The pictures are swapped while the parts are faded out, so the change itself is not seen.
    setGermSprites(on ? germSprite : germSpriteR);
    for (size_t i = 0; i < parts; ++i)
        if (auto* sprite = germ->child(i)->get<SpriteRenderer>())
            last = Tween::spriteFade(*sprite, 1, kPictureFadeSeconds);
    co_await last;
    if (on) {
        timerCount = maxTimer;
        // Written before the timer is shown, so the count left from an earlier power-up does not
        // flash up.
        showTimer();
        show(timer, true);
        platformer.timerStart = platformer.powerUp = true;
    } else {
        show(timer, false);
        platformer.powerUp = false;
    }
    setButtons(controlButtons, true);
    stop = false;
    platformer.germControlled = true;
    setGravity(1);
}

void WashroomScript::timerContinue() {
    timerRoutine_ = startRoutine(timerSequence());
}

Routine WashroomScript::timerSequence() {
    while (true) {
        co_await wait(1.0);
        timerCount -= differenceTimer;
        showTimer();
        // Tested as zero or less, so the count still ends when differenceTimer does not divide
        // maxTimer evenly.
        if (timerCount <= 0) break;
    }
    // This routine is about to end by itself; clearing its number keeps endPowerUp from stopping
    // one that is already over.
    timerRoutine_ = 0;
    freezeGerm(false);
    timerCount = maxTimer;
    playEffect(revertSound);
    startRoutine(powerTransition(false));
}

void WashroomScript::showTimer() {
    if (!timer || !timer->child(0)) return;
    // The count-down reads as two digits: 09, 08 … 00; a power-up starts at the full time.
    const std::string count = generalNumber(std::max(timerCount, 0.0f));
    // With a maxTimer of 10 and steps of 1, the full time reads 10 and the next count 09. The
    // added zero suits counts of one digit, so a longer maxTimer would need another rule.
    writeText(timer->child(0), timerCount < maxTimer ? "0" + count : count);
}

// The abrupt end, for a hit or the closing of the pop-up; a count-down that runs out goes through
// powerTransition(false), with its fades, instead.
void WashroomScript::endPowerUp() {
    if (timerRoutine_) stopRoutine(timerRoutine_);
    timerRoutine_ = 0;
    show(timer, false);
    timerCount = maxTimer;
    showTimer();
    setGermSprites(germSpriteR);
    platformer.powerUp = false;
}

void WashroomScript::setGermSprites(const std::vector<SpriteRef>& sprites) {
    if (!germ) return;
    // Pictures go by child number: a child without a sprite still uses up its place in the list,
    // and one beyond the list's end keeps the picture it has.
    for (size_t i = 0; i < germ->childCount(); ++i) {
        auto* sprite = germ->child(i)->get<SpriteRenderer>();
        if (!sprite) continue;
        if (i >= sprites.size()) {
            Log::line("no germ picture " + std::to_string(i));
            continue;
        }
        sprite->setSprite(sprites[i]);
    }
}

void WashroomScript::setGravity(float scale) {
    if (RigidBody2D* body = bodyOf(germ)) body->setGravityScale(scale);
}

// ---- a fresh level ----

void WashroomScript::resetMinigameValues() {
    // Play erases entries from these lists, so they are filled again from their full counterparts
    // before anything below walks through them.
    refill(mushrooms, mushroomsR);
    refill(enemies, enemiesR);
    refill(health, healthR);
    powerMushroom = powerMushroomR;
    showAll(mushrooms, true);
    for (size_t i = 0; i < enemies.size(); ++i) {
        const Ref<Object>& enemy = enemies[i];
        if (!enemy) continue;
        enemy->setActive(true);
        enableCollider(enemy, true);
        // Rotations are matched by position in the list, which holds because the enemies have just
        // been refilled in full.
        if (i < enemiesRotation.size()) enemy->setEulerAngles(enemiesRotation[i]);
        if (auto* animator = enemy->get<Animator>()) animator->reset();
    }
    for (const Ref<Object>& heart : health)
        if (Object* filled = heart ? heart->child(0) : nullptr) filled->setLocalScale({1, 1, 0});
    if (powerMushroom) {
        powerMushroom->setActive(false);
        enableAnimator(*powerMushroom, false);
        // The rise is measured from wherever the mushroom is, so without this it would end 0.22
        // higher in each new game.
        powerMushroom->setPosition(powerMushroomPosition_);
    }
    show(triggerBox, true);
    enableCollider(triggerBox, true);
    show(door, false);
    enableCollider(door, false);
    paceEnemies();
}

void WashroomScript::paceEnemies() {
    const float pace = miniGameEase.ease(calmestGerms);
    // Goes through the full list, not the one in play, so enemies already knocked over get the
    // pace as well.
    for (const Ref<Object>& enemy : enemiesR)
        if (auto* animator = enemy ? enemy->get<Animator>() : nullptr) animator->setSpeed(pace);
}

}  // namespace tn
