/*
 * Runs a table of byte strings through codePoints and compares each whole result, so the order,
 * value and width of the entries are all checked.
 */
#include "engine/ui/code_points.h"

#include <gtest/gtest.h>

#include <string>

namespace tn {
namespace {

// Each character with its bytes; a broken sequence is one U+FFFD a byte, and the text after it
// reads as before.
TEST(CodePoints, EachCharacterWithItsBytesAndABrokenOneReplaced) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<CodePoint> expected;
    };
    // A hex escape swallows every hex digit after it, so "\xE2" and "ab" stay separate literals;
    // written as one, the a and b would become part of the escape.
    const Case kCases[] = {
        {"empty", "", {}},
        {"ASCII and a line break", "a\nb", {{'a', 1}, {'\n', 1}, {'b', 1}}},
        {"two, three and four bytes",
         "ü\u00A0€\U0001F600",
         {{0xFC, 2}, {0xA0, 2}, {0x20AC, 3}, {0x1F600, 4}}},
        {"Cyrillic", "ёж", {{0x451, 2}, {0x436, 2}}},
        {"a sequence cut at the end", "a\xC3", {{'a', 1}, {0xFFFD, 1}}},
        {"a stray continuation byte", "\x80z", {{0xFFFD, 1}, {'z', 1}}},
        {"a lead byte followed by no continuation",
         "\xE2"
         "ab",
         {{0xFFFD, 1}, {'a', 1}, {'b', 1}}},
        {"a byte that leads nothing",
         "\xFF"
         "a",
         {{0xFFFD, 1}, {'a', 1}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<CodePoint> got = codePoints(c.text);
        EXPECT_EQ(got, c.expected);
        // The widths must add up to the input's length, broken bytes included: "a\xC3" gives 1 + 1
        // = 2.
        size_t bytes = 0;
        for (const CodePoint& p : got) bytes += p.bytes;
        EXPECT_EQ(bytes, c.text.size());
    }
}

}  // namespace
}  // namespace tn
