#pragma once
#include <yaml-cpp/yaml.h>

#include <string>

// Reads a content file into a YAML tree, or throws ContentError. Besides yaml-cpp's own syntax
// errors it rejects what yaml-cpp lets through or words badly: tabs in indentation, nesting
// past yaml-cpp's limit, an empty file, a key given twice in one mapping, and a quoted string
// left open at the end of the file.
namespace tn {

YAML::Node readYamlFile(const std::string& path);

}  // namespace tn
