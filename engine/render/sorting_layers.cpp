/*
 * Keeps one table of layer names for the whole program and turns a name into a signed draw index.
 * Layers added underneath shift the positions in the table, and `below` counts them so that
 * indices already given out stay right. Code that caches an index compares generation() to learn
 * when to look again.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/log.h"

namespace tn {
namespace {

struct LayerTable {
    // Bottom to top; the index of names[i] is i - below.
    std::vector<std::string> names;
    int below = 0;  // layers added under the default layer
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

void SortingLayers::set(std::vector<std::string> bottomToTop) {
    LayerTable& t = table();
    t.names = std::move(bottomToTop);
    t.below = 0;
    t.generation++;
    t.reported.clear();
}

const std::string& SortingLayers::defaultLayer() {
    static const std::string kNone;
    const LayerTable& t = table();
    return size_t(t.below) < t.names.size() ? t.names[size_t(t.below)] : kNone;
}

int SortingLayers::index(std::string_view name) {
    LayerTable& t = table();
    int at = find(t, name);
    // With A and B set, addBelow("C") gives C, A, B and below = 1: A stays at 1 - 1 = 0 and C gets
    // -1.
    if (at >= 0) return at - t.below;
    // Only a name's first miss inserts, so it is logged once until set() clears the record.
    if (t.reported.insert(std::string(name)).second)
        Log::line("sorting layer \"" + std::string(name) + "\" is unknown: drawn as " +
                  defaultLayer());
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
