/*
 * Streams the SVG through expat and judges it by its start tags alone. start() counts the
 * elements, hands the first to root(), which reads the viewBox, and the second to rect(), which
 * compares the rectangle with that box. They share one Scan on flatColour()'s stack, whose flat
 * flag stays false once it has turned false. flatColour() reads the verdict only after the parse
 * has ended.
 */
#include "platform/sdl/flat_picture.h"

#include <expat.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace tn {
namespace {

struct Scan {
    int elements = 0;
    bool flat = true;
    double box[4] = {0, 0, 0, 0};  // the root's viewBox
    std::optional<SDL_Color> colour;
};

// A whole number in `text` and nothing after it but an optional "px".
bool number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    // end == text means strtod read nothing, so an empty value fails. "12px" leaves "px" and
    // passes; "12%" leaves "%" and fails.
    return end != text && (std::string_view(end).empty() || std::string_view(end) == "px");
}

std::optional<SDL_Color> hexColour(std::string_view text) {
    // The length comes first, so an empty value never reaches text[0]. Forms with an alpha part,
    // such as #rrggbbaa, fail here too.
    if (text.size() != 4 && text.size() != 7) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    std::string digits(text.substr(1));
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    // The short form doubles each digit: #1af becomes 11aaff, and the shifts below take out 0x11,
    // 0xaa and 0xff.
    if (digits.size() == 3)
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    unsigned long v = std::strtoul(digits.c_str(), nullptr, 16);
    return SDL_Color{Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 255};
}

void root(Scan& scan, const XML_Char** attributes) {
    bool viewBox = false;
    for (const XML_Char** a = attributes; *a; a += 2) {
        std::string_view key = a[0];
        if (key != "viewBox") continue;
        const char* at = a[1];
        int read = 0;
        for (; read < 4; ++read) {
            char* end = nullptr;
            while (*at == ' ' || *at == ',') ++at;
            scan.box[read] = std::strtod(at, &end);
            // No number was found here: "0 0 300" ends with read at 3, so the viewBox doesn't
            // count.
            if (end == at) break;
            at = end;
        }
        viewBox = read == 4 && scan.box[2] > 0 && scan.box[3] > 0;
    }
    scan.flat = viewBox;
}

// The one rectangle: its corners on the viewBox's, a plain fill, nothing else.
void rect(Scan& scan, const XML_Char** attributes) {
    // A viewBox that counts has positive sides, so -1 makes a rectangle without a width or height
    // fail the last comparison. A missing x or y is 0, as in SVG.
    double x = 0, y = 0, w = -1, h = -1;
    for (const XML_Char** a = attributes; *a && scan.flat; a += 2) {
        std::string_view key = a[0];
        if (key == "x")
            scan.flat = number(a[1], x);
        else if (key == "y")
            scan.flat = number(a[1], y);
        else if (key == "width")
            scan.flat =
                std::string_view(a[1]) == "100%" ? (w = scan.box[2], true) : number(a[1], w);
        else if (key == "height")
            scan.flat =
                std::string_view(a[1]) == "100%" ? (h = scan.box[3], true) : number(a[1], h);
        else if (key == "fill")
            scan.flat = (scan.colour = hexColour(a[1])).has_value();
        else
            scan.flat = false;
    }
    // Exact comparison of doubles works because both sides come from strtod, or for "100%" are the
    // box's own number.
    scan.flat = scan.flat && scan.colour && x == scan.box[0] && y == scan.box[1] &&
                w == scan.box[2] && h == scan.box[3];
}

void XMLCALL start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& scan = *static_cast<Scan*>(data);
    int index = scan.elements++;
    std::string_view element = name;
    if (index == 0 && element == "svg")
        root(scan, attributes);
    else if (index == 1 && element == "rect" && scan.flat)
        rect(scan, attributes);
    else
        scan.flat = false;
}

}  // namespace

std::optional<SDL_Color> flatColour(std::string_view svg) {
    struct Free {
        void operator()(XML_Parser p) const { XML_ParserFree(p); }
    };
    std::unique_ptr<XML_ParserStruct, Free> parser(XML_ParserCreate(nullptr));
    if (!parser) return std::nullopt;
    Scan scan;
    XML_SetUserData(parser.get(), &scan);
    XML_SetStartElementHandler(parser.get(), start);
    // XML_TRUE marks this as the last piece, so a document cut short is an error and not a wait
    // for more.
    bool parsed = XML_Parse(parser.get(), svg.data(), int(svg.size()), XML_TRUE) == XML_STATUS_OK;
    // An empty svg element passes as flat with a count of 1; the test for 2 turns it away.
    if (!parsed || !scan.flat || scan.elements != 2) return std::nullopt;
    return scan.colour;
}

}  // namespace tn
