#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace tn {

// A line of text in its object's UI rectangle. Never a touch target.
class Text : public ComponentOf<Text> {
public:
    static constexpr const char* kTypeName = "Text";

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // Canvas units; a size of 0 or less (or not a number) is ignored.
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) {
        if (s > 0) fontSize_ = s;
    }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    bool isLive() const override { return enabled_ && Component::isLive(); }

private:
    std::string text_;
    float fontSize_ = 32;
    Color color_{0, 0, 0, 1};
    TextAlignment alignment_ = TextAlignment::Center;
    bool enabled_ = true;
};

}  // namespace tn
