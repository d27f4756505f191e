#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tn {

// One character of UTF-8 text: its code point and how many bytes it takes.
struct CodePoint {
    uint32_t value = 0;
    size_t bytes = 1;
    bool operator==(const CodePoint&) const = default;
};

// The characters of UTF-8 text in order. A byte that starts no well-formed sequence (a stray
// continuation byte, a lead byte whose sequence is cut short or broken) reads as U+FFFD, one
// byte long, so the bytes of the result always add up to the text's length.
std::vector<CodePoint> codePoints(std::string_view text);

}  // namespace tn
