/*
 * Swaps the text between the viewBox quotes in a copy of the picture, using plain searches within
 * the root tag instead of an XML parser.
 */
#include "platform/sdl/svg_part.h"

namespace tn {

std::optional<std::string> svgPart(const std::string& svg, const std::string& box) {
    size_t root = svg.find("<svg");
    if (root == std::string::npos) return std::nullopt;
    size_t end = svg.find('>', root);
    size_t at = svg.find("viewBox", root);
    if (at == std::string::npos || at > end) return std::nullopt;
    size_t open = svg.find_first_of("\"'", at);
    if (open == std::string::npos || open > end) return std::nullopt;
    // The closing quote must be the same character as the opening one.
    size_t close = svg.find(svg[open], open + 1);
    if (close == std::string::npos || close > end) return std::nullopt;
    std::string part = svg;
    part.replace(open + 1, close - open - 1, box);
    return part;
}

}  // namespace tn
