#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"

namespace tn {

// A long text shown `lines` lines at a time in its Text's box: a finger pressed on the box and
// dragged up brings the later lines up, as a page is pushed. The content is wrapped at
// `columns` characters, a width the box holds at the text's size (the layout test measures
// every window of it), so each line shown is one line drawn.
class ScrollingText : public Behaviour {
    TN_BEHAVIOUR_CLASS(ScrollingText)
public:
    Ref<Text> text;
    int lines = 10;    // shown at once
    int columns = 60;  // characters a line

    void update() override;

    // Replaces the content and shows its start. Paragraphs are separated by "\n".
    void setContent(const std::string& content);
    // Shows the lines from `first` on, kept between the start and the last full window.
    void scrollTo(int first);
    int firstLine() const { return first_; }
    int lineCount() const { return static_cast<int>(wrapped_.size()); }
    // The last `firstLine` a drag can reach.
    int lastFirstLine() const;

private:
    void showWindow();

    std::vector<std::string> wrapped_;
    int first_ = 0;
    bool dragging_ = false;
    float pressedY_ = 0;
    int pressedFirst_ = 0;
};

// `content` cut into lines of at most `columns` characters (UTF-8 code points), at spaces
// where a line has one, each "\n" ending a line.
std::vector<std::string> wrapLines(const std::string& content, int columns);

}  // namespace tn
