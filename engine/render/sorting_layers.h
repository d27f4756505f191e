#pragma once
#include <string>
#include <string_view>

// The named sorting layers of the world, bottom to top. The built-in layers are
// "Default_Layer" (index 0), "Drag_Layer", "PopUp_Layer" and "PopUpDrag_Layer"; content may add
// layers below them (a background), which get negative indices.
namespace tn {

class SortingLayers {
public:
    // Index of a layer: higher draws on top. An unknown name is logged once and drawn as
    // "Default_Layer".
    static int index(std::string_view name);
    static bool has(std::string_view name);
    // Adds a layer below every existing one; a name already known is left where it is.
    static void addBelow(const std::string& name);
    // Bumped whenever the table changes, so cached indices know to look again.
    static int generation();
};

}  // namespace tn
