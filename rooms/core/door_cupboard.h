#pragma once
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace tn {

class Animator;
class BoxCollider2D;

// A cupboard with a hinged door (two objects: closed and open, one active at a time) and
// sliding doors that move by animation. A press on a door opens or closes it, switches the
// colliders of the things inside and tells the room's controller whether the placing area
// behind it is open. Each door knows its area by the name of the area's placing hint; a door
// closed once its area is full locks: it stays shut for the rest of the level. The kinds of
// cupboard differ only in whether they have a left sliding door.
class CupboardDoor : public Behaviour {
public:
    Ref<Object> slidingDoorLeft;
    Ref<Object> slidingDoorRight;  // forgotten once locked
    Ref<Object> doorOpen;
    Ref<Object> doorClose;  // forgotten once locked
    std::vector<Ref<Object>> placingObject;
    Ref<Object> dirt;
    bool hasPlacingObject = false;
    ClipRef slidingDoorOpenSound;
    ClipRef slidingDoorCloseSound;
    ClipRef doorSound;
    ClipRef doorCloseSound;
    // The placing hints of the areas behind the hinged door and the right sliding door; a
    // door whose hint is empty tells the room nothing.
    std::string doorAreaHint;
    std::string slidingDoorAreaHint;
    bool slidingDoorOpened = false;   // the left sliding door is open
    bool slidingDoorOpened1 = false;  // the right sliding door is open

    void start() override;
    void update() override;

    void OnTouchBegin();
    // The colliders of the things inside follow the hinged door, the left and the right
    // sliding door: on while that door is open.
    void checkChild();
    void checkChild1();
    void checkChild2();

    template <class D>
    static void describeBase(ClassBuilder<D>& c) {
        c.field("slidingDoorLeft", &CupboardDoor::slidingDoorLeft)
            .field("slidingDoorRight", &CupboardDoor::slidingDoorRight)
            .field("doorOpen", &CupboardDoor::doorOpen)
            .field("doorClose", &CupboardDoor::doorClose)
            .field("placingObject", &CupboardDoor::placingObject)
            .field("dirt", &CupboardDoor::dirt)
            .field("hasPlacingObject", &CupboardDoor::hasPlacingObject)
            .field("slidingDoorOpenSound", &CupboardDoor::slidingDoorOpenSound)
            .field("slidingDoorCloseSound", &CupboardDoor::slidingDoorCloseSound)
            .field("doorSound", &CupboardDoor::doorSound)
            .field("doorCloseSound", &CupboardDoor::doorCloseSound)
            .field("doorAreaHint", &CupboardDoor::doorAreaHint)
            .field("slidingDoorAreaHint", &CupboardDoor::slidingDoorAreaHint)
            .field("slidingDoorOpened", &CupboardDoor::slidingDoorOpened)
            .field("slidingDoorOpened1", &CupboardDoor::slidingDoorOpened1)
            .method("OnTouchBegin", &CupboardDoor::OnTouchBegin)
            .method("checkChild", &CupboardDoor::checkChild)
            .method("checkChild1", &CupboardDoor::checkChild1)
            .method("checkChild2", &CupboardDoor::checkChild2);
    }

protected:
    // The left sliding door reacts, and the two sliding doors block each other.
    virtual bool hasLeftDoor() const = 0;

private:
    // What the room hears: the entry of the door's area goes open or closed. A closing
    // answers false when the area waits no more: the door then locks.
    static void reportOpened(const std::string& areaHint);
    static bool reportClosed(const std::string& areaHint);

    void pressHingedDoor();
    void pressLeftDoor();
    void pressRightDoor();
    void setInsideColliders(bool on);

    Routine halt();
    Routine halt1();
    Routine halt2();
    Routine halt3();
    Routine halt4();

    bool stop = false;  // a sliding door is moving
    Vec3 location;
    bool doorOpened = false;
    bool doorClosed = true;
};

}  // namespace tn
