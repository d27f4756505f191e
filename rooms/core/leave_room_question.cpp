#include "rooms/core/leave_room_question.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "rooms/core/room_steps.h"
#include "shell/game_state.h"

namespace tn {

void LeaveRoomQuestion::describe(ClassBuilder<LeaveRoomQuestion>& c) {
    c.field("room", &LeaveRoomQuestion::room)
        .field("question", &LeaveRoomQuestion::question)
        .field("leaveButton", &LeaveRoomQuestion::leaveButton)
        .method("Ask", &LeaveRoomQuestion::ask)
        .method("Stay", &LeaveRoomQuestion::stay)
        .method("Leave", &LeaveRoomQuestion::leave);
}
TN_REGISTER_BEHAVIOUR(LeaveRoomQuestion);

void LeaveRoomQuestion::start() {
    show(question, false);
}

// The phone's back key in a room is the home button; with the question up it means no.
void LeaveRoomQuestion::update() {
    if (!leaving_ && engine().system<Input>().backKeyDown()) {
        if (asking_)
            stay();
        else if (RoomController* r = controller(); !r || !r->selectedItem)
            ask();  // a hand holding something finishes first
    }
    holdRoom(!leaving_ && (asking_ || engine().system<GameState>().flags.rateUsActive));
}

void LeaveRoomQuestion::ask() {
    if (asking_ || leaving_ || engine().system<GameState>().flags.rateUsActive) return;
    if (levelOver()) {
        leave();
        return;
    }
    // The level's end is under way and saves in a moment: nothing to ask about, nothing to lose.
    if (RoomController* r = controller(); r && r->levelEnd.started) return;
    playClick();
    timeScaleBefore_ = engine().time.timeScale;
    engine().time.timeScale = 0;
    setQuestionShown(true);
    holdRoom(true);
}

void LeaveRoomQuestion::stay() {
    if (!asking_ || leaving_) return;
    playClick();
    setQuestionShown(false);
    engine().time.timeScale = timeScaleBefore_;
    holdRoom(false);
}

// The question stays up under the fade: the screen goes dark over it.
void LeaveRoomQuestion::leave() {
    if (leaving_) return;
    leaving_ = true;
    engine().time.timeScale = 1;
    if (leaveButton) leaveButton->invokeClick();
}

void LeaveRoomQuestion::setQuestionShown(bool on) {
    asking_ = on;
    show(question, on);
}

void LeaveRoomQuestion::holdRoom(bool hold) {
    RoomController* r = controller();
    if (hold == holding_ || !r) return;
    holding_ = hold;
    r->setEnabled(!hold);
    // A finger lifted while the room slept: what it held is let go now, as the lift would have.
    if (!hold && r->selectedItem && !engine().system<Input>().pointerHeld()) r->onTouchEnded();
}

bool LeaveRoomQuestion::levelOver() const {
    const RoomController* r = controller();
    return r && r->levelEnd.started && r->button && r->button->activeSelf();
}

RoomController* LeaveRoomQuestion::controller() const {
    return room ? room->get<RoomController>() : nullptr;
}

}  // namespace tn
