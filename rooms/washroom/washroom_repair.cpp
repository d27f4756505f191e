// The geyser's repair: shut the water with the valves, swap the broken joint for the new one,
// connect the wire and the two transmitter wires, watch the voltage come up and open the water
// again with the valves.
#include <algorithm>

#include "engine/physics/collider_2d.h"
#include "rooms/core/room_steps.h"
#include "rooms/washroom/washroom_script.h"

namespace tn {

namespace {

// Fixed points of the pop-up.
constexpr float kJointOutY = -2;                 // the broken joint drops to this height
constexpr Vec3 kJointGone{6, -2, 0};             // then slides out of view
constexpr Vec3 kNewJointArrival{3.075f, -2, 0};  // the new joint waits here to be taken
constexpr float kTransmitterX[] = {-1.82f, -1.53f};
constexpr float kTransmitterInY = -2.25f;  // the transmitter wires come into view
constexpr float kTransmitterOutY = -4.4f;  // and leave it once the voltage is up
constexpr float kSocketDrop = 0.8f;        // a placed transmitter wire hangs below its socket
constexpr Vec3 kVoltageBurst{-3.5f, -2, 0};
constexpr float kValveTurnSeconds = 1.0f;
constexpr double kJointReadyWait = 1.0;

bool holds(const std::vector<Ref<Object>>& list, const Object& item) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Object>& e) { return e == &item; });
}

}  // namespace

void WashroomScript::repairPopUpOpened() {
    show(numText, true);
    showAll(valveIndicators, true);
}

void WashroomScript::repairPopUpTouchBegin() {
    // Every test runs; the content keeps the parts apart.
    if (!valve.empty()) pressValve();
    if (brokenJoint && touched(brokenJoint)) {
        playClick();
        stop = true;
        showStep(false);
        startRoutine(swapJoints(brokenJoint));
    }
    if (newJoint && touched(newJoint)) {
        showStep(true);
        pick(*newJoint, kPopUpDragLayer);
    }
    // The wire answers once the new joint is in: the steps come in their order.
    if (wire && !brokenJoint && !newJoint && touched(wire)) {
        showStep(true);
        pick(*wire, kPopUpDragLayer);
    }
    if (!transmitterWire.empty()) pickTransmitterWire();
}

// ---- the valves ----

void WashroomScript::pressValve() {
    const auto it =
        std::find_if(valve.begin(), valve.end(), [&](const Ref<Object>& v) { return touched(v); });
    if (it == valve.end()) return;
    showAll(valveIndicators, false);
    playEffect(valveSound);
    stop = true;
    startRoutine(turnValve(*it, static_cast<size_t>(it - valve.begin())));
}

Routine WashroomScript::turnValve(Ref<Object> turning, size_t at) {
    co_await Tween::rotateBy(*turning, repair.openValve ? -360.0f : 360.0f, kValveTurnSeconds);
    eraseAt(valve, at, "valve");
    eraseAt(valveIndicators, at, "valveIndicators");
    if (!valve.empty()) {
        showAll(valveIndicators, true);
        stop = false;
    } else if (!repair.openValve) {
        if (waterPS) waterPS->stop();
        playEffect(waterStopSound);
        halt1();
    } else {
        exitPopUp();
    }
}

void WashroomScript::halt1() {
    startRoutine(halt1Sequence());
}

Routine WashroomScript::halt1Sequence() {
    co_await wait(kJointReadyWait);
    if (brokenJoint) {
        if (auto* collider = brokenJoint->get<Collider2D>()) collider->setEnabled(true);
    }
    showStep(true);
    stop = false;
}

// ---- the joints ----

Routine WashroomScript::swapJoints(Ref<Object> broken) {
    playEffect(jointSound);
    co_await glide(*broken, {broken->position().x, kJointOutY, 0});
    co_await glide(*broken, kJointGone);
    brokenJoint.reset();
    if (!newJoint) {
        Log::line("no new joint to bring");
        co_return;
    }
    const Ref<Object> joint = newJoint;
    co_await glide(*joint, kNewJointArrival);
    enableAnimator(*joint, true);
    finishStep();
    stop = false;
}

Routine WashroomScript::placeNewJoint(Ref<Object> joint) {
    co_await glide(*joint, newJointArea->position());
    stepDone(newJointArea->position());
    finishStep();
    setSortingLayer(*joint, kPopUpLayer);
    if (wire) enableAnimator(*wire, true);
    stop = false;
}

// ---- the wires ----

void WashroomScript::pickTransmitterWire() {
    const auto it = std::find_if(transmitterWire.begin(), transmitterWire.end(),
                                 [&](const Ref<Object>& w) { return touched(w); });
    if (it == transmitterWire.end()) return;
    index = static_cast<int>(it - transmitterWire.begin());
    showAt(wireIndicators, static_cast<size_t>(index), true, "wireIndicators");
    pick(**it, kPopUpDragLayer);
}

Vec3 WashroomScript::followPoint(const Object& held) const {
    if (held.name == "wire") return {held.position().x, std::clamp(location.y, minY, maxY), 0};
    if (held.tag == "transWire")
        return {std::clamp(location.x, transMinX, transMaxX),
                std::clamp(location.y, transMinY, transMaxY), 0};
    return RoomController::followPoint(held);
}

bool WashroomScript::dragOther(Object& held) {
    if (!inRepairPopUp()) return false;
    if (held.name == "new joint") {
        if (!overlaps(newJointArea.get(), &held)) return false;
        letGo();
        showStep(false);
        newJoint.reset();
        startRoutine(placeNewJoint(&held));
        return true;
    }
    if (held.name == "wire") {
        if (!overlaps(wireJoint.get(), wireCollider.get())) return false;
        connectWire(held);
        return true;
    }
    if (!holds(transmitterWire, held)) return false;
    const auto at = static_cast<size_t>(index);
    if (at >= wireArea.size() || at >= transmitterWireCollider.size() ||
        !overlaps(wireArea[at].get(), transmitterWireCollider[at].get()))
        return false;
    letGo();
    showAt(wireIndicators, at, false, "wireIndicators");
    startRoutine(placeTransmitterWire(&held, at));
    return true;
}

void WashroomScript::connectWire(Object& held) {
    held.setActive(false);
    letGo();
    playEffect(wireSound);
    wire.reset();
    show(leftWire, false);
    show(connectedWire, true);
    showStep(false);
    finishStep();
    stepDone(wireJoint->position());
    startRoutine(transmitterWiresIn());
}

Tween WashroomScript::slideTransmitterWires(float y) {
    if (transmitterWire.size() < 2 || !transmitterWire[0] || !transmitterWire[1]) {
        Log::line("two transmitter wires are needed");
        return {};
    }
    glide(*transmitterWire[0], {kTransmitterX[0], y, 0});
    return glide(*transmitterWire[1], {kTransmitterX[1], y, 0});
}

Routine WashroomScript::transmitterWiresIn() {
    co_await slideTransmitterWires(kTransmitterInY);
    enableAnimators(transmitterWire, true);
    stop = false;
}

Routine WashroomScript::placeTransmitterWire(Ref<Object> held, size_t at) {
    const Vec3 socket = wireArea[at]->position();
    co_await glide(*held, {socket.x, socket.y - kSocketDrop, 0});
    eraseItem(transmitterWire, held.get());
    eraseAt(wireArea, at, "wireArea");
    eraseAt(wireIndicators, at, "wireIndicators");
    eraseAt(transmitterWireCollider, at, "transmitterWireCollider");
    setSortingLayer(*held, kPopUpLayer);
    stepDone(held->position());
    if (!transmitterWire.empty()) {
        enableAnimators(transmitterWire, true);
        stop = false;
        co_return;
    }
    resetValue();
    repair.voltage += differenceToAdd;
    showVoltage();
    addition();
}

void WashroomScript::releasedInPopUp(Object& /*held*/) {
    if (inRepairPopUp()) showAll(wireIndicators, false);
}

// ---- the voltage ----

void WashroomScript::addition() {
    startRoutine(additionSequence());
}

Routine WashroomScript::additionSequence() {
    co_await wait(delayTime);
    repair.voltage += differenceToAdd;
    showVoltage();
    playEffect(voltageSound);
    if (repair.voltage < maxVoltage) {
        addition();
        co_return;
    }
    stepDone(kVoltageBurst);
    co_await slideTransmitterWires(kTransmitterOutY);
    showAll(valveIndicators, true);
    repair.openValve = true;
    stop = false;
}

void WashroomScript::showVoltage() {
    writeText(numText, generalNumber(repair.voltage));
}

void WashroomScript::resetValue() {
    refill(valve, valveR);
    refill(valveIndicators, valveIndicatorsR);
    refill(transmitterWire, transmitterWireR);
}

// The geyser is mended for good: it can never be pressed again.
void WashroomScript::repairPopUpClosed() {
    show(numText, false);
    if (toRepairObject) {
        if (auto* collider = toRepairObject->get<Collider2D>()) collider->setEnabled(false);
    }
    toRepairObject.reset();
    animateObjectsToPlace(true);
}

}  // namespace tn
