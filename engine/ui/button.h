#pragma once
#include <functional>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

// Makes its UI object clickable: a press on it and a release over it, while it is interactable,
// call the content's bindings in `onClick`, then the listeners added by code. A
// non-interactable button still takes the press and tints its object's image; a tap on it calls
// the bindings in `onDisabledClick`, so a dimmed button can still answer that it is asleep.
class Button : public ComponentOf<Button> {
public:
    static constexpr const char* kTypeName = "Button";

    Button() = default;
    // A clone keeps the content's bindings but not the listeners added by code.
    Button(const Button& other);

    std::vector<MethodBinding> onClick;
    std::vector<MethodBinding> onDisabledClick;
    void addListener(std::function<void()> listener);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Multiplies the colour of the object's image while not interactable.
    Color disabledTint() const { return disabledTint_; }
    void setDisabledTint(Color c) { disabledTint_ = c; }

    // Calls the bindings, then the listeners. Safe if one of them destroys the button.
    void invokeClick();
    void invokeDisabledClick();

    void remapRefs(const CloneMap& map) override;

protected:
    void onAttach() override;

private:
    std::vector<std::function<void()>> listeners_;
    bool interactable_ = true;
    Color disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace tn
