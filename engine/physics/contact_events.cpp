/*
 * Turns contact events into calls on behaviours. dispatchContacts gives each event its sort keys,
 * orders the batch and passes the events one by one to deliverContact, which picks the hook for
 * the kind and runs it on the body's object and then on the collider's own. The references in an
 * event are checked again at each stage, because earlier callbacks may have destroyed a collider.
 */
#include "engine/physics/contact_events.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"

namespace tn {
namespace {

using Hook = void (Behaviour::*)(Collider2D&);

Hook hookOf(ContactKind kind) {
    switch (kind) {
        case ContactKind::TriggerExit:
            return &Behaviour::onTriggerExit;
        case ContactKind::TriggerEnter:
            return &Behaviour::onTriggerEnter;
        case ContactKind::CollisionEnter:
            break;
    }
    return &Behaviour::onCollisionEnter;
}

void callBehaviours(Object& o, Hook hook, const ContactEvent& e) {
    // A callback may destroy either side (and with self, this object): look again every time.
    for (size_t i = 0; e.self && e.other && i < o.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
        if (b && b->isLive()) (b->*hook)(*e.other);
    }
}

// Where a component stands in the frame order: the active scene before the kept-alive objects,
// then sibling indices from the root down, then its place on its object.
std::vector<int> sceneOrder(const Component& c) {
    // Built from the component upwards and reversed at the end: the third component of an object
    // with sibling index 1, under root 4 of the active scene, gives {0, 4, 1, 2}.
    const Object& o = c.object();
    std::vector<int> key;
    const auto& comps = o.components();
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
    key.push_back(int(it - comps.begin()));
    for (const Object* p = &o; p; p = p->parent()) key.push_back(p->siblingIndex());
    key.push_back(Engine::exists() && o.scene() == &Engine::current().scene() ? 0 : 1);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void deliverContact(const ContactEvent& e) {
    if (!e.self || !e.other) return;
    Hook hook = hookOf(e.kind);
    Object& own = e.self->object();
    // A collider whose object has no body belongs to the nearest parent with one, so the search
    // stops at the first found.
    if (!own.get<RigidBody2D>())
        for (Object* p = own.parent(); p; p = p->parent())
            if (p->get<RigidBody2D>()) {
                callBehaviours(*p, hook, e);
                break;
            }
    // If a callback above destroyed self, the loop condition fails before `own` is read.
    callBehaviours(own, hook, e);
}

void dispatchContacts(std::vector<ContactEvent> events) {
    if (events.empty()) return;
    struct Keyed {
        ContactEvent event;
        std::vector<int> self, other;
    };
    // The keys are worked out before any callback runs, since callbacks may move or destroy
    // objects.
    std::vector<Keyed> keyed;
    keyed.reserve(events.size());
    for (auto& e : events)
        if (e.self && e.other) keyed.push_back({e, sceneOrder(*e.self), sceneOrder(*e.other)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& p, const Keyed& q) {
        return std::tie(p.event.kind, p.self, p.other) < std::tie(q.event.kind, q.self, q.other);
    });
    for (auto& k : keyed) deliverContact(k.event);
}

}  // namespace tn
