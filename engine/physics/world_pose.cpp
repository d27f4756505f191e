/*
 * Builds an object's world transform by recursing up to the root and folding in each local
 * transform on the way back down.
 */
#include "engine/physics/world_pose.h"

#include "engine/core/object.h"

namespace tn {

float zAngle(Quat q) {
    Vec3 x = q.rotate({1, 0, 0});
    return std::atan2(x.y, x.x);
}

float WorldPose::angle() const {
    return zAngle(rotation);
}

WorldPose worldPose(const Object& o) {
    WorldPose pose = o.parent() ? worldPose(*o.parent()) : WorldPose{};
    pose.active = pose.active && o.activeSelf();
    // Position goes first because it needs the parent's rotation and scale, which the next two
    // lines overwrite.
    pose.position = pose.position + pose.rotation.rotate(scaled(pose.scale, o.localPosition()));
    pose.rotation = pose.rotation * o.localRotation();
    pose.scale = scaled(pose.scale, o.localScale());
    return pose;
}

}  // namespace tn
