/*
 * Feeds pictures to checkPicture and compares the problem it reports, where an empty string means
 * the picture passes. Two fixture files cover good pictures; the rest are SVG texts built here by
 * svg() and repeat(), many of them sized from the checker's own limits so that they land at a
 * bound or just past it. Each text is written to one temporary file that the next case overwrites.
 */
#include "engine/content/picture_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tn {
namespace {

const std::string kArt = std::string(TN_TEST_DIR) + "/engine/content/fixtures/art/";

// The wrapping <svg> counts as an element itself, so kMostPictureElements - 1 circles in it are
// exactly at the bound.
std::string svg(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">" + body + "</svg>";
}

std::string repeat(const std::string& part, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += part;
    return out;
}

TEST(PictureCheck, GoodPicturesPassAndCountTheirShapes) {
    EXPECT_EQ(checkPicture(*diskFiles(), kArt + "drop.svg").problem, "");
    EXPECT_EQ(checkPicture(*diskFiles(), kArt + "drop.svg").shapes, 1);
    EXPECT_EQ(checkPicture(*diskFiles(), kArt + "dot.png").problem, "");
}

// At the bounds a picture passes; one past them it is refused, before anything rasterises it.
TEST(PictureCheck, SizeElementsPathPointsAndDashesAreBounded) {
    auto dir =
        std::filesystem::path(::testing::TempDir()) / ("pictures-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string circle = "<circle cx=\"5\" cy=\"5\" r=\"1\"/>";  // 29 bytes
    // One point each; the "M0 0" before them is one more, which is why the passing case repeats
    // this one time fewer than the limit.
    const std::string point = " L1 2";
    struct Case {
        const char* what;
        std::string text;
        const char* problem;  // empty: passes
    };
    // Where the counts come from: 2000 / 3 + 1 = 667 triangles give 2001 points; ".5.5" is two
    // numbers, so 2000 of them plus the moveto give 2001 too. The 320-unit outline cut at 0.001
    // needs some 320000 dashes, while 0.01in is 0.96 units and needs about 104 over 100 units. At
    // 1e9 neighbouring single-precision values lie 64 apart, too coarse for a dash of 1, and 1e39
    // is beyond that type's range.
    const Case cases[] = {
        {"elements at the bound", svg(repeat(circle, kMostPictureElements - 1)), ""},
        {"one element more", svg(repeat(circle, kMostPictureElements)), "more than 10000 elements"},
        {"points at the bound",
         svg("<path d=\"M0 0" + repeat(point, kMostPicturePoints - 1) + "\"/>"), ""},
        {"one point more", svg("<path d=\"M0 0" + repeat(point, kMostPicturePoints) + "\"/>"),
         "more than 2000 points"},
        {"points of many shapes add up",
         svg(repeat("<polygon points=\"0,0 1,1 2,0\"/>", kMostPicturePoints / 3 + 1)),
         "more than 2000 points"},
        {"file too large", svg("<!--" + std::string(kLargestPictureFile, ' ') + "-->"),
         "larger than 1024 KiB"},
        // Numbers and points as the rasteriser reads them.
        {"numbers run together are one each",
         svg("<path d=\"M0 0L" + repeat(".5.5", kMostPicturePoints) + "\"/>"),
         "more than 2000 points"},
        {"a horizontal or vertical line takes one number a point",
         svg("<path d=\"M0 0" + repeat(" H1 V2", kMostPicturePoints / 2) + "\"/>"),
         "more than 2000 points"},
        {"numbers before the first moveto draw nothing",
         svg("<path d=\"" + repeat("L1 2 ", 3 * kMostPicturePoints) + "M0 0\"/>"), ""},
        // Dashes: the rasteriser walks a dashed outline a dash at a time.
        {"dashes as the art draws them",
         svg("<path d=\"M0 0L100 0L100 100\" stroke=\"#000\" stroke-dasharray=\"2 4\"/>"), ""},
        {"dashes far shorter than their outline",
         svg("<path d=\"M10 10L90 10L90 90L10 90Z\" stroke=\"#000\" "
             "stroke-dasharray=\"0.001\"/>"),
         "more than 10000 dashes"},
        {"dashes a group gives", svg("<g stroke-dasharray=\"0.01\"><path d=\"M0 0L100 0\"/></g>"),
         "more than 10000 dashes"},
        {"dashes in a style attribute",
         svg("<circle cx=\"50\" cy=\"50\" r=\"40\" style=\"fill:none; stroke-dasharray: 0.01\"/>"),
         "more than 10000 dashes"},
        {"dashes in a longer unit", svg("<path d=\"M0 0L100 0\" stroke-dasharray=\"0.01in\"/>"),
         ""},
        {"dashes in a font's unit", svg("<path d=\"M0 0L100 0\" stroke-dasharray=\"1em\"/>"),
         "a dashed stroke measured in a font's em or ex"},
        {"dashes moved far out",
         svg("<path d=\"M0 0L10 0\" transform=\"translate(1e9 0)\" "
             "stroke-dasharray=\"1\"/>"),
         "a dash of 1 drawn as far out as 1e+09"},
        {"dashes along a path past single precision",
         svg("<path d=\"M-1e39 0L1e39 0\" stroke-dasharray=\"1\"/>"),
         "a dashed stroke of no length it can measure"},
        {"dashes in a style sheet", svg("<style>.a { stroke-dasharray: 1 }</style>"),
         "it sets dashes in a style sheet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = dir / "p.svg";
        // The unnamed stream is closed at the end of this statement, so the whole text is written
        // out before checkPicture opens the file.
        std::ofstream(file, std::ios::trunc) << c.text;
        std::string problem = checkPicture(*diskFiles(), file.string()).problem;
        // An expected pass must match exactly; a refusal need only hold the given part of the
        // message.
        if (*c.problem == 0)
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tn
