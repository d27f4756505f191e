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

// The repair in the child's order. The valves, the wire and the transmitter wires, each
// handled as the child takes it, are the touch hooks' below; the sequence hears when each
// set is done.
Routine WashroomScript::repairSequence() {
    // The valves shut the water, each turned with a tap; a second later the joint answers.
    co_await partsDone_;
    if (waterPS) waterPS->stop();
    playEffect(waterStopSound);
    readyJoint();

    // The broken joint comes out with a tap and the new one comes in.
    co_await tapOn(brokenJoint);
    playClick();
    stop = true;
    showStep(false);
    playEffect(jointSound);
    const Ref<Object> broken = brokenJoint;
    co_await glide(*broken, {broken->position().x, kJointOutY, 0});
    co_await glide(*broken, kJointGone);
    brokenJoint.reset();
    if (!newJoint) {
        Log::line("no new joint to bring");
        co_return;
    }
    co_await bringIn(*newJoint, kNewJointArrival);
    finishStep();

    // The new joint into its place; the wire wakes.
    const Ref<Object> joint = newJoint;
    co_await dropOn(joint, newJointArea);
    newJoint.reset();
    co_await glide(*joint, newJointArea->position());
    stepDone(newJointArea->position());
    finishStep();
    setSortingLayer(*joint, kPopUpLayer);
    if (wire) enableAnimator(*wire, true);
    stop = false;

    // The wire slides up to its joint; the transmitter wires come in and go to their sockets.
    co_await partsDone_;
    co_await slideTransmitterWires(kTransmitterInY);
    enableAnimators(transmitterWire, true);
    stop = false;
    co_await partsDone_;

    // The voltage counts up; once it is full the transmitter wires leave.
    resetValue();
    repair.voltage += differenceToAdd;
    showVoltage();
    addition();
    co_await partsDone_;
    stepDone(kVoltageBurst);
    co_await slideTransmitterWires(kTransmitterOutY);
    showAll(valveIndicators, true);
    repair.openValve = true;
    stop = false;

    // The valves open the water again: the geyser is mended.
    co_await partsDone_;
    exitPopUp();
}

// The broken and the new joint are the sequence's (tapOn, dropOn).
// A valve to turn, the wire once the new joint is in, then a transmitter wire; the joints are
// the sequence's steps.
Object* WashroomScript::repairStepTarget() const {
    if (!valve.empty() && (brokenJoint || repair.openValve)) return valve[0].get();
    if (wire && !brokenJoint && !newJoint) return wire.get();
    if (!wire && !transmitterWire.empty()) return transmitterWire[0].get();
    return nullptr;
}

bool WashroomScript::roomHintShows() const {
    return anyShown(valveIndicators) || anyShown(wireIndicators);
}

void WashroomScript::repairPopUpTouchBegin() {
    if (!valve.empty()) pressValve();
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
    // The index goes along because valve and valveIndicators run in parallel and must lose the
    // same entry.
    startRoutine(turnValve(*it, static_cast<size_t>(it - valve.begin())));
}

Routine WashroomScript::turnValve(Ref<Object> turning, size_t at) {
    co_await Tween::rotateBy(*turning, repair.openValve ? -360.0f : 360.0f, kValveTurnSeconds);
    eraseAt(valve, at, "valve");
    eraseAt(valveIndicators, at, "valveIndicators");
    if (!valve.empty()) {
        showAll(valveIndicators, true);
        stop = false;
    } else {
        partsDone_.fire();
    }
}

void WashroomScript::readyJoint() {
    startRoutine(jointReadySequence());
}

Routine WashroomScript::jointReadySequence() {
    co_await wait(kJointReadyWait);
    if (brokenJoint) {
        if (auto* collider = brokenJoint->get<Collider2D>()) collider->setEnabled(true);
    }
    showStep(true);
    stop = false;
}

// ---- the wires ----

void WashroomScript::pickTransmitterWire() {
    const auto it = std::find_if(transmitterWire.begin(), transmitterWire.end(),
                                 [&](const Ref<Object>& w) { return touched(w); });
    if (it == transmitterWire.end()) return;
    index = static_cast<int>(it - transmitterWire.begin());
    showAt(wireIndicators, static_cast<size_t>(index), true, "wireIndicators");
    // Taken by its plug or anywhere along its cable, the wire stays where it is under the finger.
    pickWhereTouched(**it, kPopUpDragLayer);
}

Vec3 WashroomScript::followPoint(const Object& held) const {
    if (held.name == "wire") return {held.position().x, std::clamp(location.y, minY, maxY), 0};
    if (held.tag == "transWire") {
        const Vec3 at = heldAtFinger();
        return {std::clamp(at.x, transMinX, transMaxX), std::clamp(at.y, transMinY, transMaxY), 0};
    }
    return RoomController::followPoint(held);
}

bool WashroomScript::dragOther(Object& held) {
    if (!inRepairPopUp()) return false;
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
    partsDone_.fire();
}

// Needs both wires in the list. They start together and only the second one's tween is returned,
// so awaiting it stands for the pair.
Tween WashroomScript::slideTransmitterWires(float y) {
    if (transmitterWire.size() < 2 || !transmitterWire[0] || !transmitterWire[1]) {
        Log::line("two transmitter wires are needed");
        return {};
    }
    glide(*transmitterWire[0], {kTransmitterX[0], y, 0});
    return glide(*transmitterWire[1], {kTransmitterX[1], y, 0});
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
    partsDone_.fire();
}

void WashroomScript::releasedInPopUp(Object& /*held*/) {
    // A wire let go short of its socket loses its hint here; a placed one has its hint hidden by
    // dragOther.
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
    partsDone_.fire();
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
    // Cleared last, since the collider is reached through this reference.
    toRepairObject.reset();
    animateObjectsToPlace(true);
}

}  // namespace tn
