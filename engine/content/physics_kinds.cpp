// Scene-file loaders of the physics components.
#include "engine/content/component_kinds.h"
#include "engine/content/values.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"

namespace tn {
namespace {

// The keys every collider shares, besides its own shape keys.
template <class C>
C& addCollider(Object& o, const yaml::Node& p) {
    // The component is added before its keys are read, and a setter runs just for a key that is
    // present, so an absent key leaves the collider's own default.
    auto& c = o.add<C>();
    if (p["offset"]) c.setOffset(readVec2(p["offset"]));
    if (p["isTrigger"]) c.setTrigger(readBool(p["isTrigger"]));
    if (p["enabled"]) c.setEnabled(readBool(p["enabled"]));
    if (auto n = p["friction"]) {
        const float friction = readFloat(n);
        // Written as a negated >=, the test would turn down NaN as well as negatives; 0 passes.
        if (!(friction >= 0)) fail(n, "a friction must be 0 or more");
        c.setFriction(friction);
    }
    return c;
}

}  // namespace

void loadBoxCollider2D(Build&, Object& o, const yaml::Node& p) {
    // This list has to repeat the keys addCollider reads: a shared key left out here is refused
    // before addCollider sees it. The check also comes before the add, so a misspelt key fails
    // with no collider created.
    checkKeys(p, {"size", "offset", "isTrigger", "enabled", "friction"}, "a BoxCollider2D");
    auto& c = addCollider<BoxCollider2D>(o, p);
    if (p["size"]) c.setSize(readVec2(p["size"]));
}

void loadCircleCollider2D(Build&, Object& o, const yaml::Node& p) {
    checkKeys(p, {"radius", "offset", "isTrigger", "enabled", "friction"}, "a CircleCollider2D");
    auto& c = addCollider<CircleCollider2D>(o, p);
    if (p["radius"]) c.setRadius(readFloat(p["radius"]));
}

// constraints: a list of freezePositionX, freezePositionY, freezeRotation.
void loadRigidBody2D(Build&, Object& o, const yaml::Node& p) {
    checkKeys(p, {"bodyType", "velocity", "angularVelocity", "gravityScale", "mass", "constraints"},
              "a Rigidbody2D");
    auto& r = o.add<RigidBody2D>();
    if (p["bodyType"])
        r.setBodyType(readEnum<BodyType>(p["bodyType"], {{"dynamic", BodyType::Dynamic},
                                                         {"kinematic", BodyType::Kinematic},
                                                         {"static", BodyType::Static}}));
    if (p["velocity"]) r.setVelocity(readVec2(p["velocity"]));
    if (p["angularVelocity"]) r.setAngularVelocity(readFloat(p["angularVelocity"]));
    if (p["gravityScale"]) r.setGravityScale(readFloat(p["gravityScale"]));
    if (p["mass"]) r.setMass(readFloat(p["mass"]));
    // An absent key leaves the body's constraints untouched, while an empty list reaches
    // setConstraints with None.
    if (auto list = p["constraints"]) {
        expectSequence(list, "constraints");
        // The flags gather from None, one name at a time: [freezePositionX, freezeRotation] ends
        // as FreezePositionX | FreezeRotation. They are set once after the loop, so a bad name in
        // the list fails before the body changes.
        Constraints c = Constraints::None;
        for (const auto& n : list)
            c = c | readEnum<Constraints>(n, {{"freezePositionX", Constraints::FreezePositionX},
                                              {"freezePositionY", Constraints::FreezePositionY},
                                              {"freezeRotation", Constraints::FreezeRotation}});
        r.setConstraints(c);
    }
}

}  // namespace tn
