/*
 * Builds a tree of objects from its YAML, depth first: loadObject makes one object, gives it its
 * components, then hands its children to loadObjects, which calls loadObject for each. Errors
 * leave as exceptions through fail, and nothing here removes the objects made before one.
 */
#include "engine/content/object_loader.h"

#include <set>

#include "engine/content/behaviour_loader.h"
#include "engine/content/component_kinds.h"
#include "engine/content/values.h"
#include "engine/core/registry.h"

namespace tn {
namespace {

void loadComponents(Build& b, Object& o, const yaml::Node& list) {
    expectSequence(list, "components");
    // Holds views of the names in the kinds table, which outlive this call. Behaviour classes are
    // not entered, so this function sets no limit on repeating them.
    std::set<std::string_view> singles;
    for (const auto& entry : list) {
        if (!entry.isMap() || entry.size() != 1)
            fail(entry, "a component is written as '- Kind: {properties}'");
        auto kv = *entry.begin();
        const std::string& kind = kv.first.scalar();
        if (const ComponentKind* k = findComponentKind(kind)) {
            if (k->single && !singles.insert(k->name).second)
                fail(kv.first, "'" + o.path() + "' already has a " + kind);
            k->load(b, o, kv.second);
        } else if (const ClassInfo* info = Registry::get().find(kind)) {
            loadBehaviour(b, o, *info, kv.second);
        } else {
            fail(kv.first, "unknown component or behaviour class '" + kind + "'");
        }
    }
}

}  // namespace

Object& loadObject(Build& b, const yaml::Node& n, Object* parent) {
    if (!n.isMap()) fail(n, "an object is a mapping with at least a 'name'");
    checkKeys(n,
              {"name", "tag", "active", "position", "rotation", "scale", "components", "children"},
              "an object");
    std::string name = readText(required(n, "name", "an object"));
    if (name.find('/') != std::string::npos)
        fail(n["name"], "an object's name cannot hold '/' (paths use it)");
    // Kept at the root only: a child may be called "templates", since its path starts with its
    // parent's name.
    if (!parent && name == Build::kTemplatesRoot)
        fail(n["name"], std::string("the root name '") + Build::kTemplatesRoot +
                            "' is kept for the scene's templates");

    // The checks of keys and name come first, so a mapping they refuse adds no object. From here
    // on the object is in the scene, and its components and children attach to it.
    Object& o = b.scene().create(name, parent);
    if (n["tag"]) o.tag = readText(n["tag"]);
    if (n["active"]) o.setActive(readBool(n["active"]));
    if (n["position"]) o.setLocalPosition(readVec3(n["position"]));
    // A single number turns about z: `rotation: 90` gives the angles (0, 0, 90).
    if (auto r = n["rotation"])
        o.setLocalEulerAngles(r.isScalar() ? Vec3{0, 0, readFloat(r)} : readVec3(r));
    if (n["scale"]) o.setLocalScale(readVec3(n["scale"], 1));
    // Runs before the children exist, so a loader that refers to one has to put that off with
    // Build::later.
    if (n["components"]) loadComponents(b, o, n["components"]);
    if (n["children"]) loadObjects(b, n["children"], &o);
    return o;
}

void loadObjects(Build& b, const yaml::Node& list, Object* parent) {
    expectSequence(list, "objects");
    for (const auto& n : list) loadObject(b, n, parent);
}

}  // namespace tn
