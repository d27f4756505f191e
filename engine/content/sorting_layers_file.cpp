/*
 * Finds the first content folder that holds the sorting layers file, reads its names into a list
 * and hands the finished list to SortingLayers. Reading reports a mistake by throwing a
 * ContentError, which loadSortingLayers turns into the error line and a false result. The world's
 * layers are replaced only after the whole file has been read.
 */
#include "engine/content/sorting_layers_file.h"

#include <algorithm>

#include "engine/content/values.h"
#include "engine/content/yaml_file.h"
#include "engine/render/sorting_layers.h"

namespace tn {
namespace {

std::vector<std::string> readLayers(const FileSource& files, const std::string& path) {
    const yaml::Document doc = readYamlFile(files, path);
    const yaml::Node root = doc.root();
    checkKeys(root, {"layers"}, "the sorting layers file");
    const yaml::Node list = required(root, "layers", "the sorting layers file");
    expectSequence(list, "layers");
    if (list.size() == 0) fail(list, "name at least one layer");
    std::vector<std::string> names;
    for (const auto& n : list) {
        std::string name = readText(n);
        if (name.empty()) fail(n, "a layer's name is not empty");
        // Compares with the names read so far, so the error points at the second of two equal
        // names.
        if (std::find(names.begin(), names.end(), name) != names.end())
            fail(n, "the layer '" + name + "' is named twice");
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

bool loadSortingLayers(const std::vector<std::string>& contentDirs, const FileSource& files,
                       std::string& error) {
    error.clear();
    for (const std::string& dir : contentDirs) {
        const std::string path = dir + "/" + kSortingLayersFile;
        if (!files.has(path)) continue;
        try {
            // readLayers runs before set is entered, so a file that fails leaves the known layers
            // untouched.
            SortingLayers::set(readLayers(files, path));
            return true;
        } catch (const ContentError& e) {
            // A broken file ends the search: later folders are not tried in its place.
            error = formatContentError(path, e);
            return false;
        }
    }
    // The message names one place where the file could be: for folders "a" and "b" it is
    // a/sorting_layers.yaml, for no folders ./sorting_layers.yaml.
    const std::string first = contentDirs.empty() ? "." : contentDirs.front();
    error = printable(first + "/" + kSortingLayersFile +
                      ": no content folder holds the sorting layers file");
    return false;
}

}  // namespace tn
