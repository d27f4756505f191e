/*
 * Ties the lounge's door repair and hurdle jump to the engine: registration by name, the work of
 * each frame and the reset when the room starts. The end of a run is found by polling. Scoring
 * only changes the shared HurdleRun; watchRun, called from update, reads it and calls gameOver.
 */
#include "rooms/lounge/lounge_script.h"

#include "engine/core/engine.h"
#include "rooms/lounge/move.h"

namespace tn {

void LoungeScript::describe(ClassBuilder<LoungeScript>& c) {
    using L = LoungeScript;
    describeBase(c);
    // The string is the registered name and need not match the member: `gameOverScreen` goes by
    // `GameOverScreen`, and `run.started` by `once`.
    c.field("fixedDoor", &L::fixedDoor)
        .field("rustedCloseDoor", &L::rustedCloseDoor)
        .field("openNewDoor", &L::openNewDoor)
        .field("closeDoor", &L::closeDoor)
        .field("doorPlacingPoint", &L::doorPlacingPoint)
        .field("hinge", &L::hinge)
        .field("hingePlacingPoint", &L::hingePlacingPoint)
        .field("screwSet", &L::screwSet)
        .field("tool", &L::tool)
        .field("toolCollider", &L::toolCollider)
        .field("hitCount", &L::hitCount)
        .field("maxHitsOnDoor", &L::maxHitsOnDoor)
        .field("screws", &L::screws)
        .field("screwPlacingAreas", &L::screwPlacingAreas)
        .field("screwHeads", &L::screwHeads)
        .field("screwsR", &L::screwsR)
        .field("screwPlacingAreasR", &L::screwPlacingAreasR)
        .field("screwIndicatorsR", &L::screwIndicatorsR)
        .field("screwIndicators", &L::screwIndicators)
        .field("hammerSound", &L::hammerSound)
        .field("screwMachineSound", &L::screwMachineSound)
        .field("screwDriveSeconds", &L::screwDriveSeconds)
        .field("closeDoorSound", &L::closeDoorSound)
        .field("hitEffect", &L::hitEffect)
        .fields(&L::repair)
        .field("ball", &L::ball)
        .field("ground", &L::ground)
        .field("obstacles", &L::obstacles)
        .field("obstacleTemplate", &L::obstacleTemplate)
        .field("title", &L::title)
        .field("text1", &L::text1)
        .field("numText", &L::numText)
        .field("GameOverScreen", &L::gameOverScreen)
        .field("scoreText", &L::scoreText)
        .field("bestText", &L::bestText)
        .field("restartButton", &L::restartButton)
        .field("exitButton", &L::exitButton)
        .field("speed", &L::speed)
        .field("winScore", &L::winScore)
        .field("bounceSound", &L::bounceSound)
        .field("GameOverSound", &L::gameOverSound)
        .field("instHurdles", &L::instHurdles)
        .fields(&L::run)
        .method("bringObjects", &L::bringObjects)
        .method("resetValue", &L::resetValue)
        .method("GameOver", &L::gameOver)
        .method("restartMiniGame", &L::restartMiniGame)
        .method("exitMiniGame", &L::exitMiniGame);
}
TN_REGISTER_BEHAVIOUR(LoungeScript);

void LoungeScript::update() {
    dispatchTouch();
    checkLevelEnd();
    // Ends a run in the frame that finds `gameStart` false or `winScore` reached, then sets
    // `unwatched`, so later frames return at once until startRun clears it.
    watchRun();
    placingStep();
    idleHintStep();
}

void LoungeScript::roomStarted() {
    repair = {};
    run = {};
    // gameOver sets the time scale to 0; without this, a room started after that would stand
    // still.
    engine().time.timeScale = 1;
    // Kept before startRun overwrites the template's speed, so easing does not pile up: at a
    // factor of 0.8, a speed of 5 gives 4 each run, not 4 and then 3.2.
    if (const Move* move = obstacleTemplate ? obstacleTemplate->get<Move>() : nullptr)
        hurdleSpeed_ = move->speed;
}

}  // namespace tn
