#pragma once
// The sorting layers the engine's tests draw on, bottom to top, set afresh for each test as a
// game's content sets its own.
#include "engine/render/sorting_layers.h"

namespace tn::test {

inline void useTestLayers() {
    SortingLayers::set({"Default_Layer", "Drag_Layer", "PopUp_Layer", "PopUpDrag_Layer"});
}

}  // namespace tn::test
