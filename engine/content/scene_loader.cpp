#include "engine/content/scene_loader.h"

#include <filesystem>
#include <utility>

#include "engine/content/asset_loader.h"
#include "engine/content/build.h"
#include "engine/content/object_loader.h"
#include "engine/content/values.h"
#include "engine/content/yaml_file.h"
#include "engine/render/sorting_layers.h"

namespace tn {
namespace {

// A file of shared templates (and the assets they use) that scenes include.
struct Included {
    std::string file;
    yaml::Document doc;
};

Included readInclude(Build& b, const yaml::Node& name) {
    std::string file = b.contentFile(name);
    std::string from = b.file;
    b.file = file;
    Included inc{file, readYamlFile(*b.files, file)};
    checkKeys(inc.doc.root(), {"assets", "templates"}, "an included file");
    b.file = from;
    return inc;
}

void loadTemplates(Build& b, const yaml::Node& list) {
    expectSequence(list, "templates");
    Object& root = b.templatesRoot();
    for (const auto& n : list) {
        Object& t = loadObject(b, n, &root);
        if (root.findChild(t.name) != &t)
            fail(n["name"], "a template '" + t.name + "' exists already");
    }
}

// Layers named bottom to top, all below the built-in ones; known names stay where they are.
void addSortingLayers(const yaml::Node& list) {
    expectSequence(list, "sortingLayers");
    for (size_t i = list.size(); i-- > 0;) SortingLayers::addBelow(readText(list[i]));
}

// Tears a half-built scene down the way the engine destroys objects, so that no component is
// left registered anywhere.
void discard(std::unique_ptr<Scene> scene) {
    if (!Engine::exists()) return;
    while (!scene->roots().empty()) Engine::current().destroyImmediate(*scene->roots().back());
}

// Why `name` cannot name a scene file, or empty when it can: a name is looked up in the scenes
// folder and never climbs out of it.
std::string sceneNameProblem(const std::string& name) {
    if (name.empty()) return "a scene name is not empty";
    if (name.find('/') != std::string::npos) return "a scene name holds no '/'";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "a scene name holds no control character";
    return {};
}

// The error line of a scene name that cannot be looked up.
bool badName(const std::string& name, std::string& error) {
    std::string problem = sceneNameProblem(name);
    if (!problem.empty()) error = printable("scene \"" + name + "\": " + problem);
    return !problem.empty();
}

}  // namespace

SceneLoader::SceneLoader(std::string contentDir, FileSourceRef files)
    : contentDir_(std::move(contentDir)), files_(std::move(files)) {}

std::unique_ptr<Scene> SceneLoader::load(const std::string& sceneName, std::string& error) const {
    if (badName(sceneName, error)) return nullptr;
    return build(contentDir_ + "/scenes/" + sceneName + ".yaml", sceneName, error);
}

std::unique_ptr<Scene> SceneLoader::loadFile(const std::string& path, std::string& error) const {
    return build(path, std::filesystem::path(path).stem().string(), error);
}

std::unique_ptr<Scene> SceneLoader::build(const std::string& path, const std::string& sceneName,
                                          std::string& error) const {
    error.clear();
    auto scene = std::make_unique<Scene>(sceneName);
    Build b(contentDir_, files_, *scene);
    b.file = path;
    try {
        const yaml::Document doc = readYamlFile(*files_, path);
        const yaml::Node root = doc.root();
        checkKeys(root, {"scene", "include", "sortingLayers", "assets", "templates", "objects"},
                  "a scene file");
        yaml::Node name = required(root, "scene", "a scene file");
        if (readText(name) != sceneName)
            fail(name, "the scene is named '" + name.scalar() + "' but its file says '" +
                           sceneName + "'");

        if (root["sortingLayers"]) addSortingLayers(root["sortingLayers"]);
        std::vector<Included> includes;
        if (root["include"]) {
            expectSequence(root["include"], "include");
            for (const auto& n : root["include"]) includes.push_back(readInclude(b, n));
        }
        // Assets first (components name them), then the scene's objects, then the templates,
        // whose holder comes last among the roots.
        for (auto& inc : includes) {
            b.file = inc.file;
            if (auto assets = inc.doc.root()["assets"]) loadAssets(b, assets);
        }
        b.file = path;
        if (root["assets"]) loadAssets(b, root["assets"]);
        if (root["objects"]) loadObjects(b, root["objects"], nullptr);
        for (auto& inc : includes) {
            b.file = inc.file;
            if (auto list = inc.doc.root()["templates"]) loadTemplates(b, list);
        }
        b.file = path;
        if (root["templates"]) loadTemplates(b, root["templates"]);
        b.finish();
    } catch (const ContentError& e) {
        error = formatContentError(b.file, e);
    }
    if (!error.empty()) {
        discard(std::move(scene));
        return nullptr;
    }
    return scene;
}

SceneFactory sceneFactory(std::vector<std::string> contentDirs, FileSourceRef files) {
    std::vector<SceneLoader> loaders;
    loaders.reserve(contentDirs.size());
    for (auto& dir : contentDirs) loaders.emplace_back(dir, files);
    return [loaders = std::move(loaders), dirs = std::move(contentDirs), files = std::move(files)](

               const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
        if (badName(name, error)) return nullptr;
        for (size_t i = 0; i < loaders.size(); ++i)
            if (files->has(dirs[i] + "/scenes/" + name + ".yaml"))
                return loaders[i].load(name, error);
        if (loaders.empty()) {
            error = "no content folder to load \"" + name + "\" from";
            return nullptr;
        }
        return loaders.front().load(name, error);  // says which file is missing
    };
}

}  // namespace tn
