/*
 * Runs a button's click handlers; UiSystem picks one of the two invoke methods when the press
 * lifts, and bindings run in stored order.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace tn {

Button::Button(const Button& other)
    : ComponentOf(other),
      onClick(other.onClick),
      onDisabledClick(other.onDisabledClick),
      interactable_(other.interactable_),
      disabledTint_(other.disabledTint_) {}

void Button::addListener(std::function<void()> listener) {
    // Calling an empty std::function throws, so one is dropped here rather than failing at the
    // click.
    if (listener) listeners_.push_back(std::move(listener));
}

void Button::invokeClick() {
    // Copies: a handler may add listeners, change the bindings or destroy this button.
    auto bindings = onClick;
    // A listener added during this click first runs on the next one.
    auto listeners = listeners_;
    for (const MethodBinding& b : bindings) b.invoke();
    for (const auto& l : listeners) l();
}

void Button::invokeDisabledClick() {
    auto bindings = onDisabledClick;
    for (const MethodBinding& b : bindings) b.invoke();
}

void Button::remapRefs(const CloneMap& map) {
    for (MethodBinding& b : onClick) b = b.remapped(map);
    for (MethodBinding& b : onDisabledClick) b = b.remapped(map);
}

void Button::onAttach() {
    if (Engine::exists()) Engine::current().system<UiSystem>();
}

}  // namespace tn
