/*
 * Creates objects in a scene and moves roots in and out of its ordered list, keeping each object's
 * parent and scene pointers in step with whoever owns it.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace tn {

Scene::~Scene() {
    // Destroys the objects while the scene's other members still exist.
    roots_.clear();
}

Object& Scene::create(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(std::move(name));
    Object& ref = *o;
    ref.scene_ = this;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    // Told last, when the object is already in its place in the tree.
    if (Engine::exists()) Engine::current().hierarchyChanged(ref);
    return ref;
}

void Scene::adoptRoot(std::unique_ptr<Object> o, int index) {
    o->parent_ = nullptr;
    o->setSceneRecursive(this);
    // A negative index, or one past the end, appends.
    if (index < 0 || size_t(index) > roots_.size())
        roots_.push_back(std::move(o));
    else
        roots_.insert(roots_.begin() + index, std::move(o));
}

std::unique_ptr<Object> Scene::releaseRoot(Object& o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &o; });
    // Null means o is not a root here, such as a child object.
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

}  // namespace tn
