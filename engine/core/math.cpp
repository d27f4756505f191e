/*
 * Implements the quaternion operations: building from an axis or Euler angles, composing, rotating
 * points and converting back. A product applies its right operand first, and toEuler() relies on
 * the order used in euler(), so the two must change together.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace tn {

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    float len = axis.length();
    // A zero axis gives no rotation; going on would divide by zero.
    if (len == 0) return {};
    float h = degrees * kDegToRad * 0.5f, s = std::sin(h) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
    return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 Quat::rotate(Vec3 v) const {
    // v' = q v q^-1, expanded
    Vec3 u{x, y, z};
    auto cross = [](Vec3 p, Vec3 q) {
        return Vec3{p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
    };
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Vec3 Quat::toEuler() const {
    // Inverse of euler(): R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about 0.3 degrees of x = ±90, y and z turn about the same axis, so z is set to 0 and
    // y takes the whole turn.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    auto clean = [](float d) {
        d = normalizeDegrees(d);
        float r = std::round(d);
        if (std::fabs(d - r) < 1e-3f) d = r;
        return d >= 360.0f || d == 0.0f ? 0.0f : d;  // never -0
    };
    return {clean(ex), clean(ey), clean(ez)};
}

float Quat::angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign is dropped.
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * kRadToDeg;
}

}  // namespace tn
