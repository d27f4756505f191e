/*
 * Opens and closes the room's repair and mini-game pop-ups. Opening one turns the doors off and
 * sets `popUps.open`, which makes `onTouchBegin` send presses to the pop-up instead of the room.
 * `exitPopUp` starts a coroutine that settles the task and then hides whatever `popUp` refers to,
 * so `popUp` must stay set until that is done.
 */
#include "rooms/core/room_controller.h"
#include "rooms/core/room_steps.h"

namespace tn {

namespace {

// An empty reference matches nothing, so once `popUp` is reset both tests below are false.
bool sameName(const Ref<Object>& a, const Ref<Object>& b) {
    return a && b && a->name == b->name;
}

}  // namespace

// The two pop-ups are told apart by their names.
bool RoomController::inRepairPopUp() const {
    return sameName(popUp, repairPopUp);
}

bool RoomController::inMiniGamePopUp() const {
    return sameName(popUp, miniGamePopUp);
}

void RoomController::openRepairPopUp() {
    show(repairObjectIndicator, false);
    playClick();
    show(repairPopUp, true);
    show(button, false);
    popUps.open = true;
    popUp = repairPopUp;
    enableDoors(false);
    repairPopUpOpened();
    // A later opening shows the pop-up again without starting a second repair routine.
    if (repairStarted_) return;
    repairStarted_ = true;
    startRoutine(repairSequence());
}

void RoomController::openMiniGamePopUp() {
    show(miniGameObjectIndicator, false);
    playClick();
    show(miniGamePopUp, true);
    show(button, false);
    popUp = miniGamePopUp;
    enableDoors(false);
    miniGamePopUpOpened();
    if (rules().miniGameDialogue) {
        show(dialogueBox, true);
        // `onTouchBegin` returns early on `stop`, so presses do nothing until
        // `dialogueBoxSequence` clears it.
        stop = true;
        popUps.open = true;
        disableDialogueBox();
    } else {
        popUps.open = true;
    }
}

void RoomController::disableDialogueBox() {
    startRoutine(dialogueBoxSequence());
}

Routine RoomController::dialogueBoxSequence() {
    co_await wait(kDialogueSeconds);
    show(dialogueBox, false);
    stop = false;
    dialogueBoxHidden();
}

void RoomController::exitPopUp() {
    // A second call while closing, or one with nothing open, would end a task twice.
    if (!popUps.open || closing_) {
        Log::line("no pop-up to close");
        return;
    }
    // `popUps.open` stays true through the waits of the close, so this flag is what turns a second
    // call away.
    closing_ = true;
    startRoutine(closeSequence());
}

Routine RoomController::closeSequence() {
    if (rules().closeWaitsLonger) {
        co_await wait(1.0);
        taskComplete();
        co_await wait(1.5);
    } else {
        taskComplete();
        co_await wait(1.0);
    }
    if (inRepairPopUp()) {
        popUps.repairReady = false;
        placing.open = true;
        enableDoors(true);
        removeTask();
        repairPopUpClosed();
    } else {
        // A repeating mini-game keeps `miniGameReady`, so touching its object opens it again;
        // `miniGameClosedOnce` holds it to one `removeTask`.
        if (rules().miniGameRepeats) {
            if (!popUps.miniGameClosedOnce) {
                popUps.miniGameClosedOnce = true;
                removeTask();
            }
            // Once the last task is done the way on is the only hint.
            show(miniGameObjectIndicator, !tasks.empty());
        } else {
            show(miniGameObject, false);
            popUps.miniGameReady = false;
            removeTask();
        }
        miniGamePopUpClosed();
    }
    show(popUp, false);
    popUps.open = false;
    stop = false;
    if (buttonShown_) show(button, true);
    if (rules().forgetsPopUpOnClose) popUp.reset();
    closing_ = false;
}

}  // namespace tn
