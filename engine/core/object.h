/*
 * Builds the scene tree by ownership: each object holds its children and components through
 * unique_ptr and points back to its parent and scene with raw pointers. The transform is stored
 * relative to the parent, and the world-space helpers here are built on position(), setPosition(),
 * rotation() and setRotation(). Component queries scan the component list with dynamic_cast, and
 * getInChildren() and visit() carry on down through the children. The Lifetime base lets a Ref to
 * an object read as none once its token is dropped.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tn {

class Component;
class Scene;
class Engine;

// A scene object: a named node of the scene tree with a transform and components.
class Object : public Lifetime {
public:
    explicit Object(std::string name = "Object");
    // Defined out of line because Component is only declared here, and deleting the components
    // needs the full type.
    ~Object() override;
    // Children and components have a single owner and children point back at this address, so an
    // object can't be copied.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";
    uint64_t id() const { return id_; }  // creation order, unique in the run

    // Activation
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Hierarchy
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t index) const;               // null past the end
    Object* findChild(std::string_view name) const;  // first direct child of that name
    int siblingIndex() const;
    void setParent(Object* parent, bool keepWorldPosition = true);
    bool isAncestorOf(const Object& other) const;
    Scene* scene() const { return scene_; }
    std::string path() const;  // names from the root, joined by '/'

    // Transform. Euler angles are degrees.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    // Only the quaternion is kept, so localEulerAngles() works the angles out again and may return
    // a different triple for the same rotation.
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;
    // The offset is along the world axes; the object's own rotation doesn't turn it.
    void translate(Vec3 d) { setPosition(position() + d); }
    // Rotates about the world axis through the object's own position.
    void rotate(Vec3 eulerDegrees) { setRotation(Quat::euler(eulerDegrees) * rotation()); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Components
    template <class T, class... Args>
    T& add(Args&&... args) {
        // The reference must be taken before the move empties c; moving the pointer leaves the
        // component at the same heap address.
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* get() const {
        // The first match in list order wins, and T may be a base class. Callers need the full
        // definition of Component for the cast.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object's and its descendants' components, depth first in child order.
    template <class T>
    std::vector<T*> getInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }

    // Visits this object and its descendants depth first in child order.
    template <class F>
    void visit(F&& f) {
        // The index loop reads the size again each time, so f may append children during the walk
        // and they are visited too. Removing a child shifts the later ones down, and one could
        // then be skipped.
        f(*this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(f);
    }

    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class Engine;

    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        // An inactive object ends its whole branch, so starting from one gives an empty list
        // unless includeInactive is set.
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }
    void setSceneRecursive(Scene* s);
    void expireRecursive();

    uint64_t id_;
    bool active_ = true;
    bool destroyRequested_ = false;
    // Not owning: the parent's children_ list owns this object. Null for a root.
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace tn
