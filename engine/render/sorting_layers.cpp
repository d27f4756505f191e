/*
 * Keeps one shared table of layer names from bottom to top and turns a name into a number, with
 * Default_Layer at 0. Layers added underneath get negative numbers, so those already present keep
 * theirs. The generation rises with each addition, which tells a holder of a looked-up number that
 * an unknown name may have become known.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/log.h"

namespace tn {
namespace {

struct LayerTable {
    // Bottom to top; the index of names[i] is i - firstIndex.
    std::vector<std::string> names{"Default_Layer", "Drag_Layer", "PopUp_Layer", "PopUpDrag_Layer"};
    int below = 0;  // layers added under "Default_Layer"
    int generation = 0;
    std::set<std::string, std::less<>> reported;
};

LayerTable& table() {
    static LayerTable t;
    return t;
}

int find(const LayerTable& t, std::string_view name) {
    auto it = std::find(t.names.begin(), t.names.end(), name);
    return it == t.names.end() ? -1 : int(it - t.names.begin());
}

}  // namespace

int SortingLayers::index(std::string_view name) {
    LayerTable& t = table();
    int at = find(t, name);
    // After one addition the new layer sits at position 0 with index -1, and Default_Layer at
    // position 1 with index 0.
    if (at >= 0) return at - t.below;
    // insert() reports success only the first time, so each unknown name is logged once.
    if (t.reported.insert(std::string(name)).second)
        Log::line("sorting layer \"" + std::string(name) + "\" is unknown: drawn as Default_Layer");
    return 0;
}

bool SortingLayers::has(std::string_view name) {
    return find(table(), name) >= 0;
}

void SortingLayers::addBelow(const std::string& name) {
    LayerTable& t = table();
    if (find(t, name) >= 0) return;
    t.names.insert(t.names.begin(), name);
    t.below++;
    t.generation++;
}

int SortingLayers::generation() {
    return table().generation;
}

}  // namespace tn
