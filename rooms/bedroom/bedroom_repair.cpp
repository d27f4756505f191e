// The bedroom's air-conditioner repair: take the lid and the net off, swap the broken fan for
// the new one, put the net back, mend the wires in the wire pop-up and put the lid back.
#include <algorithm>

#include "engine/render/particle_system.h"
#include "rooms/bedroom/bedroom_script.h"
#include "rooms/core/room_steps.h"

namespace tn {

namespace {

// Fixed points of the pop-up.
constexpr Vec3 kAside{0.5f, 0, 0};  // a part taken off slides here first
constexpr Vec3 kAway{7, 0, 0};      // then out of view
constexpr Vec3 kArrival{2, 0, 0};   // the new fan, the net and the lid come back here
constexpr double kWiresDoneWait = 1.0;
constexpr bool kOwnClick = true;  // the lid and the net click as they are taken back

}  // namespace

void BedroomScript::repairPopUpOpened() {
    showStep(true);
}

// The repair in the child's order. The flags the content sees (`useLid`, `removeNet`, ...)
// change where their step happens.
Routine BedroomScript::repairSequence() {
    // The lid comes off with a tap, then the net: each slides aside, then out of view.
    co_await tapOn(compressorLid);
    takeOffStarts();
    playEffect(lidSound);
    co_await glide(*compressorLid, kAside);
    co_await glide(*compressorLid, kAway);
    repair.useLid = repair.removeLid = false;
    repair.useNet = true;
    showStep(true);
    stop = false;

    co_await tapOn(fanNet);
    takeOffStarts();
    playEffect(netSound);
    co_await glide(*fanNet, kAside);
    co_await glide(*fanNet, kAway);
    repair.useNet = repair.removeNet = false;
    repair.useBrokenFan = true;
    showStep(true);
    stop = false;

    // The broken fan goes the same way and the new one comes in.
    co_await tapOn(brokenFan);
    takeOffStarts();
    co_await glide(*brokenFan, kAside);
    co_await glide(*brokenFan, kAway);
    if (!newFan) {
        Log::line("no new fan to bring");
        co_return;
    }
    co_await bringIn(*newFan, kArrival);
    repair.useBrokenFan = false;

    // The new fan into its bay: it starts there, and the net comes back.
    const Ref<Object> fan = newFan;
    co_await dropOn(fan, fanArea);
    co_await glide(*fan, fanArea->position());
    newFan.reset();
    setSortingLayer(*fan, kPopUpLayer);
    stepDone(fan->position());
    playEffect(fanSound);
    if (!fanNet) {
        Log::line("no net to bring back");
        co_return;
    }
    co_await bringIn(*fanNet, kArrival);
    repair.useNet = true;
    finishStep();

    // The net settles over the fan, where the fan was put; the wiring spot shows.
    const Ref<Object> net = fanNet;
    co_await dropOn(net, fanNetArea, kOwnClick);
    if (!fanArea) {
        Log::line("no fan area for the net");
        co_return;
    }
    co_await glide(*net, fanArea->position());
    fanNet.reset();
    setSortingLayer(*net, kPopUpLayer);
    stepDone(net->position());
    finishStep();
    showStep(true);
    show(wireObject, true);
    stop = false;

    // The wires are mended in their own pop-up (pickWire, mendWire); a second after the last
    // one it closes and the lid comes back.
    co_await tapOn(wireObject);
    showStep(false);
    playClick();
    show(wirePopUp, true);
    showAll(wireIndicators, true);
    repair.repairWire = true;
    co_await wiresMended_;
    co_await wait(kWiresDoneWait);
    show(wireObject, false);
    show(wirePopUp, false);
    repair.repairWire = false;
    if (!compressorLid) {
        Log::line("no lid to bring back");
        co_return;
    }
    co_await bringIn(*compressorLid, kArrival);
    repair.useLid = true;
    finishStep();

    // The lid goes back on: the repair is done.
    const Ref<Object> lid = compressorLid;
    co_await dropOn(lid, compressorLidArea, kOwnClick);
    co_await glide(*lid, compressorLidArea->position());
    compressorLid.reset();
    setSortingLayer(*lid, kPopUpLayer);
    stepDone(lid->position());
    finishStep();
    exitPopUp();
}

// A tap takes a part off: it clicks, the step is done and touches wait for its slide.
void BedroomScript::takeOffStarts() {
    playClick();
    stop = true;
    showStep(false);
    finishStep();
}

// Only the wires answer the room's own touches, while their pop-up is open.
void BedroomScript::repairPopUpTouchBegin() {
    if (repair.repairWire) pickWire();
}

// The parts are the sequence's steps; in the wire pop-up, a broken wire.
Object* BedroomScript::repairStepTarget() const {
    return repair.repairWire && !brokenWire.empty() ? brokenWire[0].get() : nullptr;
}

bool BedroomScript::roomHintShows() const {
    return anyShown(wireIndicators) || anyShown(minigameIndicators);
}

// ---- dragging: the wires slide sideways only ----

void BedroomScript::pickWire() {
    const auto it = std::find_if(brokenWire.begin(), brokenWire.end(),
                                 [&](const Ref<Object>& w) { return touched(w); });
    if (it == brokenWire.end()) return;
    repair.index = static_cast<int>(it - brokenWire.begin());
    showAll(wireIndicators, false);
    // Taken anywhere along its cable, the wire stays where it is under the finger.
    pickWhereTouched(**it, kPopUpDragLayer);
}

Vec3 BedroomScript::followPoint(const Object& held) const {
    if (held.tag != "brokenWire") return RoomController::followPoint(held);
    return {std::clamp(heldAtFinger().x, minX, maxX), held.position().y, 0};
}

bool BedroomScript::dragOther(Object& held) {
    if (!inRepairPopUp()) return false;
    if (std::find(brokenWire.begin(), brokenWire.end(), &held) == brokenWire.end()) return false;
    const auto i = static_cast<size_t>(repair.index);
    if (i >= rightWire.size() || !overlaps(&held, rightWire[i].get())) return false;
    mendWire(held);
    return true;
}

void BedroomScript::releasedInPopUp(Object& /*held*/) {
    if (inRepairPopUp()) showAll(wireIndicators, true);
}

// ---- the wires ----

void BedroomScript::mendWire(Object& wire) {
    letGo();
    const auto i = static_cast<size_t>(repair.index);
    show(&wire, false);
    show(rightWire[i], false);
    showAt(newWire, i, true, "newWire");
    stepDone(i < newWire.size() && newWire[i] ? newWire[i]->position() : wire.position());
    eraseItem(brokenWire, &wire);
    eraseAt(rightWire, i, "rightWire");
    eraseAt(newWire, i, "newWire");
    eraseAt(wireIndicators, i, "wireIndicators");
    if (brokenWire.empty()) {
        exitWirePopUp();
        return;
    }
    showAll(wireIndicators, true);
    stop = false;
}

void BedroomScript::exitWirePopUp() {
    wiresMended_.fire();
}

// The smoke stops and the mended unit blows again.
void BedroomScript::repairPopUpClosed() {
    if (smokePS) smokePS->stop();
    show(blower, true);
    toRepairObject.reset();
}

}  // namespace tn
