/*
 * Supplies the small float value types for positions, colours, rotations and boxes, with their
 * arithmetic mostly inline. They own nothing and are cheap to copy, so operators return new values
 * and leave their operands alone. A Vec2 turns into a Vec3 implicitly with z = 0, and xy() goes
 * back by dropping z. Equality compares floats exactly, so results of different calculations may
 * differ by rounding.
 */
#pragma once
#include <cmath>

// Small value types of the engine: points, colours and rotations.
namespace tn {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    Vec2 xy() const { return {x, y}; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend bool operator==(Vec3, Vec3) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    // t is not clamped: 0 gives a, 1 gives b up to rounding, and 1.5 overshoots b by half the
    // distance.
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

inline Vec3 scaled(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    static Color lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                p.a + (q.a - p.a) * t};
    }
};

// Rotation as a unit quaternion. Euler angles are degrees, applied z first, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float degrees);
    static Quat euler(Vec3 degrees);
    Vec3 toEuler() const;  // each angle in [0, 360)
    // Negating the vector part inverts only a quaternion of unit length; any other length would
    // also need dividing by its square.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Vec3 rotate(Vec3 v) const;
    friend Quat operator*(Quat a, Quat b);
    static float angle(Quat a, Quat b);  // degrees between two rotations
};

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// Maps any angle into [0, 360).
inline float normalizeDegrees(float d) {
    // fmod keeps the sign of its input: -450 becomes -90 here, and the next step lifts it to 270.
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in float; this brings it
    // back to 0, keeping the upper end excluded.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace tn

namespace tn {

// An axis-aligned box in world units; edges count as inside.
struct Bounds {
    Vec2 min, max;
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool intersects(const Bounds& o) const {
        // Boxes overlap when their ranges meet on both axes; sharing just an edge or a corner
        // counts.
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    Vec2 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace tn
