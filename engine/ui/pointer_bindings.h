#pragma once
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"

namespace tn {

// Content-bound calls for the pointer events on its object's own collider: pressed, held (every
// frame after the press) and lifted (even off the object).
class PointerBindings : public ComponentOf<PointerBindings> {
public:
    static constexpr const char* kTypeName = "EventTrigger";

    std::vector<MethodBinding> down, drag, up;

    void remapRefs(const CloneMap& map) override;

protected:
    void onAttach() override;
};

}  // namespace tn
