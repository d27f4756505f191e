/*
 * Runs checkPicture over files on disk and reads its result: an empty problem means the picture
 * passes, otherwise the text says why it is refused. Pictures at and just past the bounds are
 * generated as SVG text, since fixtures of that size would be unwieldy, and go through one
 * temporary file in turn.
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

std::string svg(const std::string& body) {
    // The <svg> wrapper counts as an element too, so a body at the bound holds one less than
    // kMostPictureElements.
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
TEST(PictureCheck, SizeElementsAndPathPointsAreBounded) {
    // The process id keeps test runs side by side from sharing a folder.
    auto dir =
        std::filesystem::path(::testing::TempDir()) / ("pictures-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string circle = "<circle cx=\"5\" cy=\"5\" r=\"1\"/>";  // 29 bytes
    // The path's opening M0 0 is a point as well, hence the bound minus one of these. A polygon
    // below has three points: 2000 / 3 + 1 = 667 of them make 2001.
    const std::string point = " L1 2";
    struct Case {
        const char* what;
        std::string text;
        const char* problem;  // empty: passes
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = dir / "p.svg";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the check reads it.
        std::ofstream(file, std::ios::trunc) << c.text;
        std::string problem = checkPicture(*diskFiles(), file.string()).problem;
        if (*c.problem == 0)
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tn
