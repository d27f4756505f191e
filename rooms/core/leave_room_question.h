#pragma once
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "rooms/core/room_controller.h"

namespace tn {

// Guards a room's progress, which goes when the child leaves: the home button, and the back key,
// ask first in a calm pop-up (yes leaves through `leaveButton`'s scene change, no stays). The
// room stands still behind it: its controller sleeps and game time stops. Once the level is
// over and its button shows, progress is saved and home leaves at once. While the rate-us pop-up
// is up the room sleeps as well, so no tap behind it reaches the room.
class LeaveRoomQuestion : public Behaviour {
    TN_BEHAVIOUR_CLASS(LeaveRoomQuestion)
public:
    Ref<Object> room;         // the object carrying the room's controller
    Ref<Object> question;     // the pop-up, hidden at first
    Ref<Button> leaveButton;  // carries the way out (a scene change on its click)

    void start() override;
    void update() override;

    // The home button: asks, or leaves once the level is over.
    void ask();
    void stay();
    // The question's yes: the game moves again and `leaveButton` leads out.
    void leave();

private:
    void setQuestionShown(bool on);
    // The room sleeps while the question or the rate-us pop-up is up.
    void holdRoom(bool hold);
    bool levelOver() const;
    RoomController* controller() const;

    bool asking_ = false;
    bool holding_ = false;
    bool leaving_ = false;
    double timeScaleBefore_ = 1;
};

}  // namespace tn
