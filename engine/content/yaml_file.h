#pragma once
#include <string>

#include "engine/content/yaml_node.h"
#include "engine/core/file_source.h"

// Reads a content file into a YAML tree, or throws ContentError. Besides the parser's own
// syntax errors it rejects tabs in indentation, nesting past 500 levels, an empty file, a key
// given twice in one mapping or one that is no text, anchors and aliases, and a second document.
namespace tn {

yaml::Document readYamlFile(const FileSource& files, const std::string& path);

}  // namespace tn
