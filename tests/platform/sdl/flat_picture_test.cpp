/*
 * Checks which SVG texts are taken for a single flat colour. Each case hands a whole SVG text to
 * flatColour and looks only at whether a colour came back, and a last call then reads the channels
 * of one accepted colour.
 */
#include "platform/sdl/flat_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace tn {
namespace {

// The default box fits a 100 by 100 rectangle, so a case passes its own box only to test the
// viewBox itself.
std::string svg(const std::string& body, const std::string& box = "0 0 100 100") {
    // The raw string ends just after the quote that opens viewBox, and the escaped quote in the
    // next piece closes it.
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox=")" + box + "\">" + body + "</svg>";
}

TEST(FlatPicture, OnlyOneOpaqueRectangleOverTheWholeViewBoxIsFlat) {
    struct Case {
        const char* what;
        std::string file;
        bool flat;
    };
    // Coverage is judged against the viewBox, not the origin: a 10 by 4 rectangle at (-5, 2) fills
    // the box "-5 2 10 4" and counts as flat.
    const Case cases[] = {
        {"the fader",
         svg(R"(<!-- plum --><rect x="0" y="0" width="100" height="100" fill="#3a2b3e"/>)"), true},
        {"no corner given, short colour", svg(R"(<rect width="100%" height="100%" fill="#fff"/>)"),
         true},
        {"another viewBox",
         svg(R"(<rect x="-5" y="2" width="10" height="4" fill="#000000"/>)", "-5 2 10 4"), true},
        {"smaller than the box",
         svg(R"(<rect x="0" y="0" width="90" height="100" fill="#3a2b3e"/>)"), false},
        {"rounded corners", svg(R"(<rect width="100" height="100" rx="8" fill="#3a2b3e"/>)"),
         false},
        {"half see-through",
         svg(R"(<rect width="100" height="100" fill="#3a2b3e" fill-opacity="0.5"/>)"), false},
        {"a stroke", svg(R"(<rect width="100" height="100" fill="#3a2b3e" stroke="#000"/>)"),
         false},
        {"a named colour", svg(R"(<rect width="100" height="100" fill="red"/>)"), false},
        {"a gradient", svg("<rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>"), false},
        {"a second shape", svg(R"(<rect width="100" height="100" fill="#fff"/><circle r="5"/>)"),
         false},
        {"in a group", svg(R"(<g><rect width="100" height="100" fill="#fff"/></g>)"), false},
        {"no viewBox",
         R"(<svg width="10" height="10"><rect width="10" height="10" fill="#fff"/></svg>)", false},
        {"not XML", "<svg viewBox=\"0 0 1 1\"><rect", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(flatColour(c.file).has_value(), c.flat);
    }
    auto plum = flatColour(svg(R"(<rect width="100" height="100" fill="#3a2b3e"/>)"));
    ASSERT_TRUE(plum);
    EXPECT_EQ(plum->r, 0x3a);
    EXPECT_EQ(plum->g, 0x2b);
    EXPECT_EQ(plum->b, 0x3e);
    EXPECT_EQ(plum->a, 255);
}

}  // namespace
}  // namespace tn
