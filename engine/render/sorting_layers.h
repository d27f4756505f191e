#pragma once
#include <string>
#include <string_view>
#include <vector>

// The named sorting layers of the world, bottom to top. The game's content names them (`set`,
// from its layers file); the first is index 0, where a sprite that names no layer is drawn.
// A scene may add layers below them all (a background), which get negative indices.
namespace tn {

class SortingLayers {
public:
    // The layers, bottom to top, in place of every layer known before.
    static void set(std::vector<std::string> bottomToTop);
    // The layer at index 0: where a sprite that names none is drawn; empty before `set`.
    static const std::string& defaultLayer();
    // Index of a layer: higher draws on top. An unknown name is logged once and drawn on the
    // default layer.
    static int index(std::string_view name);
    static bool has(std::string_view name);
    // Adds a layer below every existing one; a name already known is left where it is.
    static void addBelow(const std::string& name);
    // Bumped whenever the table changes, so cached indices know to look again.
    static int generation();
};

}  // namespace tn
