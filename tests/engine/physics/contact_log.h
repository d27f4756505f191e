/*
 * Gives the physics tests a scene builder and a record of contact callbacks. Objects made by box
 * carry a ContactLog, steps drives the engine, and the callbacks fired meanwhile land in one list
 * that takeLines hands over and empties. The order of lines is therefore the order in which
 * callbacks ran across all objects.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body_2d.h"

namespace tn {

// Writes every contact callback as "<own object> <kind> <other object>" into one shared list.
class ContactLog : public Behaviour {
public:
    // Static, so it outlives a single test; SetUp clears it to keep lines from leaking into the
    // next one. Cloned components write here too.
    static inline std::vector<std::string> lines;

    const ClassInfo& classInfo() const override {
        static const ClassInfo info{"ContactLog", nullptr, {}, {}};
        return info;
    }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<ContactLog>(*this);
    }
    void onTriggerEnter(Collider2D& other) override { write("enter", other); }
    void onTriggerExit(Collider2D& other) override { write("exit", other); }
    void onCollisionEnter(Collider2D& other) override { write("hit", other); }

private:
    void write(const char* kind, Collider2D& other) {
        lines.push_back(object().name + " " + kind + " " + other.object().name);
    }
};

// An engine with helpers to build small physics scenes in code.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override { ContactLog::lines.clear(); }

    // The position goes through setPosition rather than setLocalPosition, also for a child.
    Object& box(std::string name, Vec3 at, Vec2 size, bool trigger = false,
                Object* parent = nullptr) {
        Object& o = engine.createObject(std::move(name), parent);
        o.setPosition(at);
        auto& c = o.add<BoxCollider2D>();
        c.setSize(size);
        c.setTrigger(trigger);
        o.add<ContactLog>();
        return o;
    }
    RigidBody2D& body(Object& o, BodyType type) {
        auto& b = o.add<RigidBody2D>();
        b.setBodyType(type);
        return b;
    }
    // One physics step per frame.
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(Time::kFixedStep);
    }
    std::vector<std::string> takeLines() { return std::exchange(ContactLog::lines, {}); }

    // Must stay declared before physics, whose initializer calls into it; members are initialized
    // in declaration order.
    Engine engine;
    PhysicsSystem& physics = engine.system<PhysicsSystem>();
};

}  // namespace tn
