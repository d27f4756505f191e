/*
 * Attaches a behaviour to an object and fills its fields in two stages. Field names and `enabled`
 * are handled at once, so a misspelt field fails right away. Values are read in steps queued with
 * Build::later(), as they may refer to objects not created yet; until Build::finish() runs, the
 * fields keep what the class gave them.
 */
#include "engine/content/behaviour_loader.h"

#include "engine/content/values.h"

namespace tn {
namespace {

FieldValue readOne(const Build& b, const FieldType& type, const yaml::Node& n) {
    switch (type.kind) {
        case FieldKind::Bool:
            return {readBool(n)};
        case FieldKind::Int:
            return {readInt(n)};
        case FieldKind::Float:
            return {readFloat(n)};
        case FieldKind::String:
            return {readText(n)};
        case FieldKind::Point:
            return {readVec3(n)};
        case FieldKind::Color:
            return {readColor(n)};
        case FieldKind::Object:
            return {Ref<Object>(&b.object(n))};
        case FieldKind::Component:
            return {Ref<Component>(&b.component(n, type))};
        case FieldKind::Sprite:
            return {b.sprites.get(n)};
        case FieldKind::Clip:
            return {b.clips.get(n)};
    }
    fail(n, "a field of an unknown kind");
}

FieldValue readField(const Build& b, const FieldType& type, const yaml::Node& n) {
    // A list field needs a sequence even for one value, and each element is read as a single value
    // of the field's type.
    if (!type.list) return readOne(b, type, n);
    expectSequence(n, "this field");
    FieldList list;
    for (const auto& e : n) list.push_back(readOne(b, type, e));
    return {std::move(list)};
}

}  // namespace

void loadBehaviour(Build& b, Object& o, const ClassInfo& info, const yaml::Node& props) {
    if (!props.isNull() && !props.isMap()) fail(props, info.name + " takes a mapping of fields");
    auto& behaviour = static_cast<Behaviour&>(o.attach(info.create()));
    if (props.isNull()) return;
    for (const auto& kv : props) {
        const std::string& key = kv.first.scalar();
        // Handled before the class's own fields are looked up, so a field named `enabled` could
        // not be set from here.
        if (key == "enabled") {
            behaviour.setEnabled(readBool(kv.second));
            continue;
        }
        const FieldInfo* field = info.field(key);
        if (!field) fail(kv.first, info.name + " has no field '" + key + "'");
        yaml::Node value = kv.second;
        // The step holds the behaviour by reference and the field by pointer, so both must still
        // exist when finish() runs; the value node is its own copy.
        b.later([&b, &behaviour, field, value] {
            field->set(behaviour, readField(b, field->type, value));
        });
    }
}

}  // namespace tn
