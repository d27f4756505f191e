#pragma once
#include <cstddef>
#include <string>

#include "engine/content/yaml_node.h"
#include "engine/core/file_source.h"

// Reads a content file into a YAML tree, or throws ContentError. Besides the parser's own
// syntax errors it rejects a file over the bound below, tabs in indentation, nesting past 500
// levels, an empty file, a key given twice in one mapping or one that is no text, anchors and
// aliases, and a second document.
namespace tn {

// Scene and included files are read whole and parsed in one go: the largest of the game's is
// under 50 KB, and one far past this bound would keep the loader busy for seconds.
constexpr size_t kLargestYamlFile = size_t{1} << 20;

yaml::Document readYamlFile(const FileSource& files, const std::string& path);

}  // namespace tn
