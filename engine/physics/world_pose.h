#pragma once
#include "engine/core/math.h"

namespace tn {

class Object;

// An object's place in the world, gathered in one walk up its parents (the same arithmetic as
// Object::position(), rotation() and lossyScale(), without walking the parents three times).
struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    bool active = true;  // the object and all its parents are active

    // Turn about the z axis, radians counter-clockwise.
    float angle() const;
};

WorldPose worldPose(const Object& o);

// Turn of a rotation about the z axis, radians counter-clockwise.
float zAngle(Quat q);

}  // namespace tn
