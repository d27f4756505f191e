/*
 * Decodes UTF-8 in one forward pass: the lead byte gives the length, each continuation byte adds
 * six bits, and a broken sequence uses up only its first byte.
 */
#include "engine/ui/code_points.h"

namespace tn {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The length of the sequence a lead byte starts; 0 for a byte that starts none.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

}  // namespace

std::vector<CodePoint> codePoints(std::string_view text) {
    std::vector<CodePoint> out;
    // No character takes less than one byte, so this is room enough.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = sequenceLength(lead);
        bool whole = length > 0 && i + length <= text.size();
        // Keeps the lead's payload bits: C3 A9 has length 2, so 0xC3 & 0x1F = 3, then (3 << 6) |
        // 0x29 = 0xE9.
        uint32_t value = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3Fu);
        }
        if (!whole) {
            out.push_back({kReplacement, 1});
            ++i;
            continue;
        }
        out.push_back({value, length});
        i += length;
    }
    return out;
}

}  // namespace tn
