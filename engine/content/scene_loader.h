#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/file_source.h"
#include "engine/core/scene.h"

// Builds live scenes from the scene files of a content folder (docs/scene-format.md).
namespace tn {

class SceneLoader {
public:
    // Scene files are `<contentDir>/scenes/<scene name>.yaml`; every other file a scene names
    // (art, sounds, included templates) is relative to `contentDir`; all are read from `files`.
    explicit SceneLoader(std::string contentDir, FileSourceRef files = diskFiles());

    // The scene of that name, or null with `error` set to one line `file:line:column: what`.
    // Nothing of a failed load survives.
    std::unique_ptr<Scene> load(const std::string& sceneName, std::string& error) const;
    // The same for a file anywhere; its scene name is the file's name without `.yaml`.
    std::unique_ptr<Scene> loadFile(const std::string& path, std::string& error) const;

private:
    std::unique_ptr<Scene> build(const std::string& path, const std::string& sceneName,
                                 std::string& error) const;

    std::string contentDir_;
    FileSourceRef files_;
};

// The engine's scene source reading those content folders: a scene comes from the first folder
// that has its file, and its assets from that same folder.
SceneFactory sceneFactory(std::vector<std::string> contentDirs, FileSourceRef files = diskFiles());

}  // namespace tn
