/*
 * Implements the object tree: an object owns its children and components and points back to its
 * parent and scene without owning them. Only local position, rotation and scale are stored; world
 * values are worked out through the parents on every call, so there is no cache to refresh.
 * Changes of parent or active state and new components are reported to the current engine,
 * provided the object is in a scene and an engine exists. Transform setters report nothing.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace tn {
namespace {
uint64_t nextObjectId = 1;

void notifyHierarchy(Object& o) {
    if (o.scene() && Engine::exists()) Engine::current().hierarchyChanged(o);
}

// Lets a zero scale on an axis give 0 instead of infinity or NaN.
float safeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}
}  // namespace

Object::Object(std::string n) : name(std::move(n)), id_(nextObjectId++) {}

Object::~Object() {
    // Children are destroyed while this object's own components still exist.
    children_.clear();
    components_.clear();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    notifyHierarchy(*this);
}

Object* Object::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Object* Object::findChild(std::string_view n) const {
    for (auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

int Object::siblingIndex() const {
    // With neither parent nor scene, the search runs over the object's own children, where it
    // cannot be found, so the result is -1.
    const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

bool Object::isAncestorOf(const Object& other) const {
    for (const Object* o = other.parent_; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // A cycle would make the loops that climb parent_ run forever.
    if (parent == this || (parent && isAncestorOf(*parent))) {
        Log::line("setParent: " + name + " cannot go under its own child");
        return;
    }
    // World values must be read before parent_ changes, since they are computed through it.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();

    std::unique_ptr<Object> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
        // Ownership is taken out before the erase, which would otherwise destroy this object.
        self = std::move(*it);
        sib.erase(it);
    } else if (scene_) {
        self = scene_->releaseRoot(*this);
    }
    if (!self) return;  // not owned by anything: cannot move

    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        if (parent->scene_ != scene_) setSceneRecursive(parent->scene_);
    } else {
        scene_->adoptRoot(std::move(self));
    }
    if (keepWorldPosition) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 4 under a parent scaled by 2 becomes a local scale of 2.
        localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
    }
    // Comes last, so the engine sees the final parent, scene and transform.
    notifyHierarchy(*this);
}

void Object::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->setSceneRecursive(s);
}

void Object::expireRecursive() {
    for (auto& c : children_) c->expireRecursive();
    for (auto& c : components_) c->expire();
    expire();
}

void Object::setLocalPosition(Vec3 p) {
    localPosition_ = p;
}
void Object::setLocalRotation(Quat q) {
    localRotation_ = q;
}
void Object::setLocalScale(Vec3 s) {
    localScale_ = s;
}

Vec3 Object::transformPoint(Vec3 local) const {
    // Scales, then rotates, then moves: local (1, 0, 0) with scale 2, 90 degrees about z and
    // position (5, 0, 0) gives (5, 2, 0). inverseTransformPoint undoes these steps in reverse.
    return position() + rotation().rotate(scaled(lossyScale(), local));
}

Vec3 Object::inverseTransformPoint(Vec3 world) const {
    Vec3 v = rotation().inverse().rotate(world - position());
    Vec3 s = lossyScale();
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

Vec3 Object::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Object::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

Quat Object::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Object::setRotation(Quat q) {
    localRotation_ = parent_ ? parent_->rotation().inverse() * q : q;
}

Vec3 Object::lossyScale() const {
    // Multiplies axis by axis and ignores rotations between levels, so with uneven scales it only
    // approximates the true world scale.
    return parent_ ? scaled(parent_->lossyScale(), localScale_) : localScale_;
}

Component& Object::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Runs once the component has its owner and is stored, and before the engine hears of it.
    // `ref` outlives growth of the vector because the component itself stays on the heap.
    ref.onAttach();
    if (scene_ && Engine::exists()) Engine::current().componentAdded(ref);
    return ref;
}

}  // namespace tn
