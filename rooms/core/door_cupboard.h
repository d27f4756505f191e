#pragma once
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "rooms/core/door_room.h"

namespace tn {

class Animator;
class BoxCollider2D;

// A cupboard with a hinged door (two objects: closed and open, one active at a time) and
// sliding doors that move by animation. A press on a door opens or closes it, switches the
// colliders of the things inside and tells the room's controller; the kinds of cupboard differ
// only in their left sliding door. What a move means for the placing areas is the room's to say:
// the door tells the room controller on the main camera, and locks when the room answers so.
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
    // The sliding doors; closed when the scene starts.
    struct SlidingDoors {
        bool leftOpen = false;
        bool rightOpen = false;
        static constexpr auto fields() {
            using S = SlidingDoors;
            return std::tuple{named("slidingDoorOpened", &S::leftOpen),
                              named("slidingDoorOpened1", &S::rightOpen)};
        }
    } slidingDoors;

    void start() override;
    void update() override;

    void onTouchBegin();
    // The colliders of the things inside follow the hinged door, the left and the right
    // sliding door: on while that door is open.
    void insideFollowsHingedDoor();
    void insideFollowsLeftDoor();
    void insideFollowsRightDoor();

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
            .fields(&CupboardDoor::slidingDoors)
            .method("OnTouchBegin", &CupboardDoor::onTouchBegin)
            .method("checkChild", &CupboardDoor::insideFollowsHingedDoor)
            .method("checkChild1", &CupboardDoor::insideFollowsLeftDoor)
            .method("checkChild2", &CupboardDoor::insideFollowsRightDoor);
    }

protected:
    virtual CupboardKind kind() const = 0;

    // Locked doors stay closed and are never pressed again.
    void lockHingedDoor() { doorClose.reset(); }
    void lockSlidingDoor() { slidingDoorRight.reset(); }

private:
    void pressHingedDoor();
    bool dirtWaits();
    void pressLeftDoor();
    void pressRightDoor();
    void setInsideColliders(bool on);
    bool hasLeftDoor() const { return kind() == CupboardKind::ThreeDoors; }
    // Tells the room; a hinged door of two-door cupboard only tells the room its scene is
    // named after.
    void report(DoorMove move, const Ref<Object>& pressed);

    // The ends of a move, a slide's or the hinge's length after the press.
    Routine leftDoorSlidOpen();
    Routine hingedDoorSwungOpen();
    Routine leftDoorSlidShut();
    Routine rightDoorSlidOpen();
    Routine rightDoorSlidShut();

    bool sliding_ = false;  // a sliding door is moving
    Vec3 location_;
    bool hingedOpen_ = false;  // the hinged door's open picture shows
    bool hingedShut_ = true;
};

}  // namespace tn
