#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/yaml_node.h"
#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/render/animation_clip.h"

// The state of one scene load: the scene being built, its assets by name, and the steps that
// wait until the whole tree stands (references may point forward).
namespace tn {

// Assets of one kind by name, shared by everything in the scene that names them.
template <class T>
class AssetTable {
public:
    explicit AssetTable(const char* kind) : kind_(kind) {}

    void add(const yaml::Node& key, std::shared_ptr<const T> asset) {
        if (!items_.emplace(key.scalar(), std::move(asset)).second)
            fail(key, std::string(kind_) + " '" + key.scalar() + "' is defined twice");
    }
    std::shared_ptr<const T> get(const yaml::Node& name) const {
        if (!name.isScalar()) fail(name, std::string("expected the name of a ") + kind_);
        auto it = items_.find(name.scalar());
        if (it == items_.end())
            fail(name, std::string("no ") + kind_ + " named '" + name.scalar() + "'");
        return it->second;
    }

private:
    const char* kind_;
    std::map<std::string, std::shared_ptr<const T>, std::less<>> items_;
};

class Build {
public:
    // The root that holds the scene's templates, inactive; referenced as "@templates/<name>".
    static constexpr const char* kTemplatesRoot = "templates";

    Build(const std::string& contentDir, FileSourceRef files, Scene& scene)
        : files(std::move(files)), contentDir_(contentDir), scene_(scene) {}

    Scene& scene() { return scene_; }
    Object& templatesRoot();

    // Where the content folder's files are read from.
    const FileSourceRef files;

    // The file being read, as given; errors name it.
    std::string file;

    AssetTable<Sprite> sprites{"sprite"};
    AssetTable<AudioClip> clips{"clip"};
    AssetTable<AnimationClip> animations{"animation"};
    // For each animation, which of its events give an `arg` (checked on every animator).
    std::map<const AnimationClip*, std::vector<bool>> eventArgs;

    // The content folder the scene is read from.
    const std::string& contentDir() const { return contentDir_; }
    // The path of a file named relative to the content folder; it must exist and be inside the
    // folder, links followed.
    std::string contentFile(const yaml::Node& name) const;

    // Runs `step` once every object of the scene exists, in the order asked.
    void later(std::function<void()> step);
    // Runs the waiting steps; errors name the file each step came from.
    void finish();

    // Only inside steps run by finish():
    // "@path" from the scene's roots (the driver's path rules).
    Object& object(const yaml::Node& ref) const;
    // The component of `type`'s kind on the object "@path" names.
    Component& component(const yaml::Node& ref, const FieldType& type) const;
    // {target: "@path", component: Class, method: name, arg: 3}, checked against the target.
    MethodBinding binding(const yaml::Node& n) const;
    std::vector<MethodBinding> bindings(const yaml::Node& list) const;
    // Empty when some behaviour on `target` (of class `component` if not empty) has `method`,
    // taking an int exactly when `hasArg`; else what is wrong.
    std::string methodProblem(Object& target, const std::string& component,
                              const std::string& method, bool hasArg) const;

private:
    const std::string& contentDir_;
    Scene& scene_;
    Object* templates_ = nullptr;
    std::vector<std::pair<std::string, std::function<void()>>> steps_;
};

}  // namespace tn
