#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace tn {

class Engine;

// The objects of one loaded scene, as a list of root objects in order.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return name_; }
    // The engine that runs this scene; null until one does.
    Engine* engine() const { return engine_; }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

    // A new root object (or child of `parent`, which must be in this scene).
    Object& create(std::string name, Object* parent = nullptr);

private:
    friend class Object;
    friend class Engine;
    void adoptRoot(std::unique_ptr<Object> o, int index = -1);
    std::unique_ptr<Object> releaseRoot(Object& o);

    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
    Engine* engine_ = nullptr;
    bool running_ = false;  // behaviours wake as soon as they are added
};

}  // namespace tn
