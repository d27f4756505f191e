#include "frontend/scrolling_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/code_points.h"
#include "engine/ui/ui_rect.h"

namespace tn {
namespace {

// Counts columns in code points but cuts in bytes, so a multi-byte character is not split. With 5
// columns "the red fox" gives "the", "red", "fox": the first five points end inside "red", so the
// line falls back to the space at 3. `columns` must be at least 1, or the loop would not advance.
void wrapParagraph(const std::string& paragraph, size_t columns, std::vector<std::string>& out) {
    const std::vector<CodePoint> points = codePoints(paragraph);
    size_t at = 0;     // byte where the line starts
    size_t point = 0;  // its code point
    while (point < points.size()) {
        size_t bytes = 0;
        size_t breakBytes = 0;  // the line up to its last space
        size_t breakPoints = 0;
        size_t n = 0;
        for (; n < columns && point + n < points.size(); ++n) {
            if (paragraph[at + bytes] == ' ') {
                breakBytes = bytes;
                breakPoints = n;
            }
            bytes += points[point + n].bytes;
        }
        const bool rest = point + n < points.size();
        // A word longer than the line has no space to fall back to and is cut at the limit.
        if (rest && paragraph[at + bytes] != ' ' && breakPoints > 0) {
            bytes = breakBytes;
            n = breakPoints;
        }
        out.push_back(paragraph.substr(at, bytes));
        at += bytes;
        point += n;
        // The space a line was broken at starts no line.
        if (point < points.size() && paragraph[at] == ' ') {
            ++at;
            ++point;
        }
    }
    if (points.empty()) out.emplace_back();
}

}  // namespace

std::vector<std::string> wrapLines(const std::string& content, int columns) {
    std::vector<std::string> out;
    const size_t width = static_cast<size_t>(std::max(1, columns));
    size_t from = 0;
    // The `<=` lets "a\n" end with an empty line and gives empty content one line.
    while (from <= content.size()) {
        size_t end = content.find('\n', from);
        if (end == std::string::npos) end = content.size();
        std::string paragraph = content.substr(from, end - from);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        wrapParagraph(paragraph, width, out);
        from = end + 1;
    }
    return out;
}

void ScrollingText::describe(ClassBuilder<ScrollingText>& c) {
    c.field("text", &ScrollingText::text)
        .field("lines", &ScrollingText::lines)
        .field("columns", &ScrollingText::columns)
        .field("firstLine", &ScrollingText::first_);  // read by the test driver
}
TN_REGISTER_BEHAVIOUR(ScrollingText);

void ScrollingText::setContent(const std::string& content) {
    wrapped_ = wrapLines(content, columns);
    // Set directly, since scrollTo returns early when the first line is unchanged and would leave
    // the old text showing.
    first_ = 0;
    dragging_ = false;
    showWindow();
}

int ScrollingText::lastFirstLine() const {
    return std::max(0, lineCount() - std::max(1, lines));
}

void ScrollingText::scrollTo(int first) {
    const int wanted = std::clamp(first, 0, lastFirstLine());
    if (wanted == first_) return;
    first_ = wanted;
    showWindow();
}

void ScrollingText::showWindow() {
    if (!text) return;
    std::string shown;
    const int end = std::min(lineCount(), first_ + std::max(1, lines));
    for (int i = first_; i < end; ++i) {
        if (i > first_) shown += '\n';
        // An empty line keeps its height: a space is drawn as one.
        shown += wrapped_[static_cast<size_t>(i)].empty() ? " " : wrapped_[static_cast<size_t>(i)];
    }
    text->setText(shown);
}

void ScrollingText::update() {
    if (!text) return;
    const UiRect* rect = text->object().get<UiRect>();
    if (!rect) return;
    const Input& input = engine().system<Input>();
    const Vec2 at = screenToCanvas(input.pointerPosition());
    const Bounds box = rect->rectInCanvas();
    if (input.pointerDown()) {
        dragging_ = box.contains(at);
        pressedY_ = at.y;
        pressedFirst_ = first_;
    }
    if (!dragging_) return;
    const float lineHeight = box.size().y / static_cast<float>(std::max(1, lines));
    // Measured from the press, not the last frame, so slow drags lose no fractions: with 30-unit
    // lines, 50 units up rounds to 2 lines.
    const auto moved = static_cast<int>(std::lround((at.y - pressedY_) / lineHeight));
    scrollTo(pressedFirst_ + moved);
    if (input.pointerUp() || !input.pointerHeld()) dragging_ = false;
}

}  // namespace tn
