/*
 * Runs the room frame by frame, sets up its starting state and publishes its members under string
 * names. Each frame update() looks at which pop-up is open, if there is one, and runs the steps
 * for the plain room, the repair or the platformer. roomStarted() clears the progress of both
 * games and records where the scene placed the germ, the power mushroom, the game-over screen and
 * the enemies, so it has to run before play moves them. The two free functions at the end turn a
 * float into display text and put text on an object.
 */
#include "rooms/washroom/washroom_script.h"

#include <sstream>

#include "engine/ui/text.h"

namespace tn {

void WashroomScript::describe(ClassBuilder<WashroomScript>& c) {
    using W = WashroomScript;
    describeBase(c);
    // The strings are separate from the C++ names, so renaming a member here does not rename what
    // is registered: "halt1" calls readyJoint(). The two state structs go in through fields() and
    // bring their own names, so repair.voltage is registered as "sum" and
    // platformer.germControlled as "minigameStart".
    c.field("homeButton", &W::homeButton)
        .field("valve", &W::valve)
        .field("valveR", &W::valveR)
        .field("valveIndicators", &W::valveIndicators)
        .field("valveIndicatorsR", &W::valveIndicatorsR)
        .field("brokenJoint", &W::brokenJoint)
        .field("newJoint", &W::newJoint)
        .field("newJointArea", &W::newJointArea)
        .field("wire", &W::wire)
        .field("wireCollider", &W::wireCollider)
        .field("wireJoint", &W::wireJoint)
        .field("leftWire", &W::leftWire)
        .field("connectedWire", &W::connectedWire)
        .field("minY", &W::minY)
        .field("maxY", &W::maxY)
        .field("transMinX", &W::transMinX)
        .field("transMaxX", &W::transMaxX)
        .field("transMinY", &W::transMinY)
        .field("transMaxY", &W::transMaxY)
        .field("transmitterWire", &W::transmitterWire)
        .field("transmitterWireR", &W::transmitterWireR)
        .field("transmitterWireCollider", &W::transmitterWireCollider)
        .field("wireArea", &W::wireArea)
        .field("wireIndicators", &W::wireIndicators)
        .field("numText", &W::numText)
        .field("maxVoltage", &W::maxVoltage)
        .field("differenceToAdd", &W::differenceToAdd)
        .field("delayTime", &W::delayTime)
        .field("valveSound", &W::valveSound)
        .field("waterStopSound", &W::waterStopSound)
        .field("jointSound", &W::jointSound)
        .field("wireSound", &W::wireSound)
        .field("voltageSound", &W::voltageSound)
        .field("waterPS", &W::waterPS)
        .fields(&W::repair)
        .field("index", &W::index)
        .field("germ", &W::germ)
        .field("germSprite", &W::germSprite)
        .field("germSpriteR", &W::germSpriteR)
        .field("obstacles", &W::obstacles)
        .field("mushrooms", &W::mushrooms)
        .field("mushroomsR", &W::mushroomsR)
        .field("enemies", &W::enemies)
        .field("enemiesR", &W::enemiesR)
        .field("enemiesRotation", &W::enemiesRotation)
        .field("powerMushroom", &W::powerMushroom)
        .field("powerMushroomR", &W::powerMushroomR)
        .field("triggerBox", &W::triggerBox)
        .field("timer", &W::timer)
        .field("maxTimer", &W::maxTimer)
        .field("differenceTimer", &W::differenceTimer)
        .field("door", &W::door)
        .field("health", &W::health)
        .field("healthR", &W::healthR)
        .field("gameOverScreen", &W::gameOverScreen)
        .field("gameOverButtons", &W::gameOverButtons)
        .field("controlButtons", &W::controlButtons)
        .field("moveSpeed", &W::moveSpeed)
        .field("jumpForce", &W::jumpForce)
        .field("jumpMemory", &W::jumpMemory)
        .field("ledgeGrace", &W::ledgeGrace)
        .field("calmestGerms", &W::calmestGerms)
        .field("jumpSound", &W::jumpSound)
        .field("itemSound", &W::itemSound)
        .field("obstacleHitSound", &W::obstacleHitSound)
        .field("fallingSound", &W::fallingSound)
        .field("specialItemSound", &W::specialItemSound)
        .field("revertSound", &W::revertSound)
        .field("powerMushroomSound", &W::powerMushroomSound)
        .field("hitSound", &W::hitSound)
        .field("gameOverSound", &W::gameOverSound)
        .field("doorSound", &W::doorSound)
        .field("controlsHint", &W::controlsHint)
        .field("hitPS", &W::hitPS)
        .field("doorPS", &W::doorPS)
        .fields(&W::platformer)
        .field("timerCount", &W::timerCount)
        .method("resetValue", &W::resetValue)
        .method("halt1", &W::readyJoint)
        .method("addition", &W::addition)
        .method("DoJump", &W::doJump)
        .method("CheckWhereToFace", &W::checkWhereToFace)
        .method("resetMinigameValues", &W::resetMinigameValues)
        .method("hit", &W::hit)
        .method("timerContinue", &W::timerContinue)
        .method("OnClickRestart", &W::onClickRestart)
        .method("OnClickExit", &W::onClickExit);
}
TN_REGISTER_BEHAVIOUR(WashroomScript);

// With a pop-up open the room itself takes no touches: the repair reads the finger, the
// platformer its on-screen controls.
void WashroomScript::update() {
    // The level's end is checked in this branch only, so it waits until the pop-up is closed. A
    // pop-up that is neither the repair nor the mini-game gets no step at all.
    if (!popUp) {
        dispatchTouch();
        checkLevelEnd();
        idleHintStep();
    } else if (inRepairPopUp()) {
        dispatchTouch();
        idleHintStep();
    } else if (inMiniGamePopUp()) {
        // Without control of the germ the platformer stands still, but the idle hint below keeps
        // its step.
        if (platformer.germControlled) platformerStep();
        idleHintStep();
    }
}

void WashroomScript::roomStarted() {
    // Assigning {} brings back the structs' member initialisers: valve pass one, voltage 0, no
    // power-up, germ facing left. miniGameEase is left alone, because its easing lasts for the
    // whole visit.
    repair = {};
    platformer = {};
    // timerCount lies outside PlatformerState, so the reset above does not refill it. It is filled
    // before showTimer() is called below.
    timerCount = maxTimer;
    if (germ) germPosition_ = germ->position();
    if (powerMushroom) powerMushroomPosition_ = powerMushroom->position();
    if (gameOverScreen) gameOverScreenPosition_ = gameOverScreen->position();
    showTimer();
    // A missing enemy still adds a zero rotation, so that entry i here belongs to enemies[i]. The
    // loop appends, so the indexes match only when the list is empty on entry.
    for (const Ref<Object>& enemy : enemies)
        enemiesRotation.push_back(enemy ? enemy->eulerAngles() : Vec3{});
}

void WashroomScript::levelEnded() {
    show(homeButton, true);
}

std::string generalNumber(float value) {
    std::ostringstream out;
    // In the stream's default notation precision counts significant digits, not decimals, and
    // trailing zeros are dropped. A value too large for seven digits switches to an exponent:
    // 12345678 gives "1.234568e+07".
    out.precision(7);
    out << value;
    return out.str();
}

void writeText(const Ref<Object>& holder, const std::string& text) {
    // A null holder and a holder without a Text are both passed over silently.
    if (auto* t = holder ? holder->get<Text>() : nullptr) t->setText(text);
}

}  // namespace tn
