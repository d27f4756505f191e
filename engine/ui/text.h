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
    // A text of its own: it no longer follows a key.
    void setText(std::string t) {
        text_ = std::move(t);
        key_.clear();
    }
    // The key of a language's table this text shows (engine/content/languages.h); empty for a
    // text of its own.
    const std::string& key() const { return key_; }
    // Shows `text` as the text of `key` in the language in force.
    void setKey(std::string key, std::string text) {
        key_ = std::move(key);
        text_ = std::move(text);
    }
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
    std::string key_;
    float fontSize_ = 32;
    Color color_{0, 0, 0, 1};
    TextAlignment alignment_ = TextAlignment::Center;
    bool enabled_ = true;
};

}  // namespace tn
