#pragma once
#include <vector>

#include "engine/core/ref.h"

namespace tn {

class Collider2D;

enum class ContactKind { TriggerExit, TriggerEnter, CollisionEnter };

// One side of a contact: `self` is told about `other`.
struct ContactEvent {
    ContactKind kind;
    Ref<Collider2D> self, other;
};

// Calls the hook on every live behaviour of self's object, after those of its body's object when
// that is another (a parent, so first in scene order). Nothing happens once either side is gone.
void deliverContact(const ContactEvent& e);

// Delivers a step's events: exits first (so that moving from one trigger into the next ends the
// old contact before the new one starts), then enters, then collisions; within a kind, in scene
// order of the receiving collider, then of the other one.
void dispatchContacts(std::vector<ContactEvent> events);

}  // namespace tn
