/*
 * Checks that svgPart swaps the viewBox value of the root svg element, keeping all other text and
 * the quote style, and gives nullopt when it can't.
 */
#include "platform/sdl/svg_part.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tn {
namespace {

TEST(SvgPart, SetsTheRootsViewBoxOnly) {
    struct Case {
        std::string svg;
        std::optional<std::string> part;
    };
    // A viewBox on a nested svg doesn't stand in for the root's, and an unclosed value is refused.
    const Case cases[] = {
        {R"(<svg viewBox="0 0 100 50"><rect/></svg>)", R"(<svg viewBox="1 2 3 4"><rect/></svg>)"},
        {"<?xml version='1.0'?>\n<svg xmlns='x' viewBox='0 0 9 9'/>",
         "<?xml version='1.0'?>\n<svg xmlns='x' viewBox='1 2 3 4'/>"},
        {R"(<svg width="10" height="10"><svg viewBox="0 0 5 5"/></svg>)", std::nullopt},
        {R"(<svg viewBox="0 0 5 5)", std::nullopt},
        {"<rect/>", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(svgPart(c.svg, "1 2 3 4"), c.part) << c.svg;
}

}  // namespace
}  // namespace tn
