/*
 * Turns live objects into JSON for the test driver: an object's path, a description of it and its
 * components, and the value of a behaviour's field. Paths tie these together, since parents and
 * references to objects are written as paths too. A component's section is there only when the
 * object has that component, so a missing section is an answer in itself, while an empty reference
 * is written as null.
 */
#include "platform/headless/object_view.h"

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/animator.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace tn {
namespace {

using nlohmann::json;

json vec(Vec3 v) {
    return json::array({v.x, v.y, v.z});
}
json vec(Vec2 v) {
    return json::array({v.x, v.y});
}
// [minX, minY, maxX, maxY], or null when there is none.
json bounds(const std::optional<Bounds>& b) {
    return b ? json::array({b->min.x, b->min.y, b->max.x, b->max.y}) : json(nullptr);
}
json color(Color c) {
    return json::array({c.r, c.g, c.b, c.a});
}

// "name#k" when an earlier sibling (or root) has the same name.
std::string segment(const Object& o) {
    // Counts the same-named siblings before this one. Of three children called "Star" the first is
    // "Star", the second "Star#1" and the third "Star#2". The number follows the order of the
    // siblings, so a path can change when an earlier namesake goes.
    int k = 0;
    auto count = [&](const Object* sib) {
        // Ends the walk at the object itself; counting on past it would give all the namesakes the
        // same number.
        if (sib == &o) return false;
        if (sib->name == o.name) ++k;
        return true;
    };
    if (const Object* p = o.parent()) {
        for (auto& c : p->children())
            if (!count(c.get())) break;
    } else {
        for (Object* r : Engine::current().roots())
            if (!count(r)) break;
    }
    return k == 0 ? o.name : o.name + "#" + std::to_string(k);
}

const char* bodyTypeName(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return "dynamic";
        case BodyType::Kinematic:
            return "kinematic";
        case BodyType::Static:
            return "static";
    }
    // Reached only by a value outside the three cases, for which the function must still return
    // something.
    return "dynamic";
}

json constraintNames(const RigidBody2D& b) {
    // An array from the start, so a body with nothing frozen gives [] and not null.
    json names = json::array();
    if (b.frozen(Constraints::FreezePositionX)) names.push_back("freezePositionX");
    if (b.frozen(Constraints::FreezePositionY)) names.push_back("freezePositionY");
    if (b.frozen(Constraints::FreezeRotation)) names.push_back("freezeRotation");
    return names;
}

}  // namespace

// Builds the path from the root down by asking for the parent's first: a "Sponge" under the second
// root called "Sink" is "Sink#1/Sponge".
std::string driverPath(const Object& o) {
    return o.parent() ? driverPath(*o.parent()) + "/" + segment(o) : segment(o);
}

json describeObject(const Object& o) {
    json j = {{"name", o.name},
              {"tag", o.tag},
              {"active", o.activeSelf()},
              {"activeInHierarchy", o.activeInHierarchy()},
              {"position", vec(o.position())},
              {"localPosition", vec(o.localPosition())},
              {"rotation", vec(o.eulerAngles())},
              {"scale", vec(o.localScale())},
              {"parent", o.parent() ? json(driverPath(*o.parent())) : json(nullptr)}};
    json children = json::array();
    // Bare names without "#k", so children that share a name look alike here; their paths tell
    // them apart.
    for (auto& c : o.children()) children.push_back(c->name);
    j["children"] = std::move(children);

    // Searches below the object too, while the other components are read from the object alone.
    // The entries do not say which object each sprite is on.
    auto sprites = o.getInChildren<SpriteRenderer>(true);
    if (!sprites.empty()) {
        json list = json::array();
        for (auto* s : sprites)
            list.push_back({{"sprite", s->sprite() ? json(s->sprite()->name) : json(nullptr)},
                            {"color", color(s->color())},
                            {"layer", s->sortingLayer()},
                            {"order", s->sortingOrder()},
                            {"flipX", s->flipX()},
                            {"bounds", bounds(drawnBounds(*s))}});
        j["sprites"] = std::move(list);
    }
    if (auto* c = o.get<Collider2D>()) {
        j["collider"] = {{"enabled", c->enabled()},
                         {"trigger", c->isTrigger()},
                         {"bounds", bounds(c->bounds())}};
    }
    if (auto* b = o.get<RigidBody2D>()) {
        j["body"] = {{"type", bodyTypeName(b->bodyType())},
                     {"velocity", vec(b->velocity())},
                     {"gravityScale", b->gravityScale()},
                     {"constraints", constraintNames(*b)}};
    }
    if (auto* a = o.get<Animator>())
        j["animator"] = {{"enabled", a->enabled()}, {"state", a->state()}};
    if (auto* t = o.get<Text>()) {
        j["text"] = {{"text", t->text()}};
        // Added only for a text that has a key, so its absence tells that there is none.
        if (!t->key().empty()) j["text"]["key"] = t->key();
    }
    if (auto* i = o.get<Image>())
        j["image"] = {{"color", color(i->color())},
                      {"fillAmount", i->fillAmount()},
                      {"raycastTarget", i->raycastTarget()}};
    if (auto* r = o.get<UiRect>()) {
        const Bounds b = r->rectInCanvas();
        // Position and size, unlike the "bounds" above, which hold two corners: corners (10, 20)
        // and (110, 70) give [10, 20, 100, 50].
        j["canvasRect"] = {b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y};
    }
    if (auto* b = o.get<Button>()) j["button"] = {{"interactable", b->interactable()}};
    json behaviours = json::array();
    for (auto* b : o.getAll<Behaviour>())
        behaviours.push_back({{"class", std::string(b->typeName())}, {"enabled", b->enabled()}});
    if (!behaviours.empty()) j["behaviours"] = std::move(behaviours);
    return j;
}

// Picks the JSON form by the type the field holds. The choice has to be `if constexpr`, because
// the lambda is compiled for each type and the plain `return v` at the end would not compile for
// those without a conversion to JSON.
json fieldToJson(const FieldValue& f) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, Vec3>) {
                return vec(v);
            } else if constexpr (std::is_same_v<T, Color>) {
                return color(v);
            } else if constexpr (std::is_same_v<T, Ref<Object>>) {
                return v ? json(driverPath(*v)) : json(nullptr);
            } else if constexpr (std::is_same_v<T, Ref<Component>>) {
                // A component is given by the path of its object; which component it is does not
                // show.
                return v ? json(driverPath(v->object())) : json(nullptr);
            } else if constexpr (std::is_same_v<T, SpriteRef> || std::is_same_v<T, ClipRef>) {
                return v ? json(v->name) : json(nullptr);
            } else if constexpr (std::is_same_v<T, FieldList>) {
                json a = json::array();
                // Each element goes through the same conversion, so references within a list
                // become paths or names as well.
                for (auto& e : v) a.push_back(fieldToJson(e));
                return a;
            } else {
                return v;
            }
        },
        f.v);
}

}  // namespace tn
