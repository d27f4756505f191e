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

}  // namespace

const BedroomScript::Cover BedroomScript::kLid{&BedroomScript::compressorLid,
                                               &BedroomScript::removeLid, &BedroomScript::useLid,
                                               &BedroomScript::useNet, &BedroomScript::lidSound};
const BedroomScript::Cover BedroomScript::kNet{&BedroomScript::fanNet, &BedroomScript::removeNet,
                                               &BedroomScript::useNet, &BedroomScript::useBrokenFan,
                                               &BedroomScript::netSound};

void BedroomScript::repairPopUpOpened() {
    showStep(true);
}

void BedroomScript::repairPopUpTouchBegin() {
    if (repairWire) {
        // Only the wires answer while their pop-up is open.
        pickWire();
        return;
    }
    // Every test runs; the content keeps the parts apart.
    tapCover(kLid);
    tapCover(kNet);
    if (useBrokenFan && touched(brokenFan)) tapBrokenFan();
    if (newFan && touched(newFan)) {
        showStep(true);
        pick(*newFan, kPopUpDragLayer);
    }
    if (touched(wireObject)) {
        showStep(false);
        playClick();
        show(wirePopUp, true);
        showAll(wireIndicators, true);
        repairWire = true;
    }
}

// ---- the lid and the net: off with a tap, back with a drag ----

void BedroomScript::tapCover(const Cover& cover) {
    const Ref<Object> part = this->*cover.part;
    if (!part || !(this->*cover.use) || !touched(part)) return;
    playClick();
    stop = true;
    if (this->*cover.remove) {
        showStep(false);
        finishStep();
        playEffect(this->*cover.sound);
        startRoutine(takeCoverOff(cover, part));
        return;
    }
    showStep(true);
    pick(*part, kPopUpDragLayer);
}

Routine BedroomScript::takeCoverOff(Cover cover, Ref<Object> part) {
    co_await glide(*part, kAside);
    co_await glide(*part, kAway);
    this->*cover.use = false;
    this->*cover.next = true;
    this->*cover.remove = false;
    showStep(true);
    stop = false;
}

// ---- the fans ----

void BedroomScript::tapBrokenFan() {
    showStep(false);
    finishStep();
    playClick();
    stop = true;
    startRoutine(swapFans(brokenFan));
}

Routine BedroomScript::swapFans(Ref<Object> broken) {
    co_await glide(*broken, kAside);
    co_await glide(*broken, kAway);
    if (!newFan) {
        Log::line("no new fan to bring");
        co_return;
    }
    const Ref<Object> fan = newFan;
    co_await glide(*fan, kArrival);
    useBrokenFan = false;
    enableAnimator(*fan, true);
    stop = false;
}

// ---- dragging: the wires slide sideways only ----

void BedroomScript::pickWire() {
    const auto it = std::find_if(brokenWire.begin(), brokenWire.end(),
                                 [&](const Ref<Object>& w) { return touched(w); });
    if (it == brokenWire.end()) return;
    index = static_cast<int>(it - brokenWire.begin());
    showAll(wireIndicators, false);
    pick(**it, kPopUpDragLayer);
}

Vec3 BedroomScript::followPoint(const Object& held) const {
    if (held.tag != "brokenWire") return RoomController::followPoint(held);
    return {std::clamp(location.x, minX, maxX), held.position().y, 0};
}

bool BedroomScript::dragOther(Object& held) {
    if (!inRepairPopUp()) return false;
    if (held.name == "newFan") return dropOnPlace(held, fanArea, &BedroomScript::placeFan);
    if (held.name == "net") return dropOnPlace(held, fanNetArea, &BedroomScript::placeNet);
    if (std::find(brokenWire.begin(), brokenWire.end(), &held) != brokenWire.end()) {
        const auto i = static_cast<size_t>(index);
        if (i >= rightWire.size() || !overlaps(&held, rightWire[i].get())) return false;
        mendWire(held);
        return true;
    }
    if (held.name == "lid") return dropOnPlace(held, compressorLidArea, &BedroomScript::placeLid);
    return false;
}

bool BedroomScript::dropOnPlace(Object& held, const Ref<Object>& place,
                                Routine (BedroomScript::*then)(Ref<Object>)) {
    if (!overlaps(&held, place.get())) return false;
    letGo();
    showStep(false);
    startRoutine((this->*then)(&held));
    return true;
}

void BedroomScript::releasedInPopUp(Object& /*held*/) {
    if (inRepairPopUp()) showAll(wireIndicators, true);
}

// ---- the parts put in place ----

Routine BedroomScript::placeFan(Ref<Object> fan) {
    co_await glide(*fan, fanArea->position());
    newFan.reset();
    setSortingLayer(*fan, kPopUpLayer);
    stepDone(fan->position());
    playEffect(fanSound);
    if (!fanNet) {
        Log::line("no net to bring back");
        co_return;
    }
    const Ref<Object> net = fanNet;
    co_await glide(*net, kArrival);
    useNet = true;
    finishStep();
    enableAnimator(*net, true);
    stop = false;
}

// The net settles over the fan, where the fan was put.
Routine BedroomScript::placeNet(Ref<Object> net) {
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
}

void BedroomScript::mendWire(Object& wire) {
    letGo();
    const auto i = static_cast<size_t>(index);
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
    startRoutine(closeWirePopUp());
}

Routine BedroomScript::closeWirePopUp() {
    co_await wait(kWiresDoneWait);
    show(wireObject, false);
    show(wirePopUp, false);
    repairWire = false;
    if (!compressorLid) {
        Log::line("no lid to bring back");
        co_return;
    }
    const Ref<Object> lid = compressorLid;
    co_await glide(*lid, kArrival);
    useLid = true;
    finishStep();
    enableAnimator(*lid, true);
    stop = false;
}

Routine BedroomScript::placeLid(Ref<Object> lid) {
    co_await glide(*lid, compressorLidArea->position());
    compressorLid.reset();
    setSortingLayer(*lid, kPopUpLayer);
    stepDone(lid->position());
    finishStep();
    exitPopUp();
}

// The smoke stops and the mended unit blows again.
void BedroomScript::repairPopUpClosed() {
    if (smokePS) smokePS->stop();
    show(blower, true);
    toRepairObject.reset();
}

}  // namespace tn
