#include "engine/content/picture_check.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/content/svg_path_walk.h"

namespace tn {
namespace {

// The leading number of a length ("100", "100px", "2.5e1"); 0 when there is none.
double leadingNumber(const char* text) {
    char* end = nullptr;
    double d = std::strtod(text, &end);
    // strtod leaves end at the start when it converts nothing, so "auto" gives 0, which checkRoot
    // treats like a missing length.
    return end == text ? 0 : d;
}

bool isShape(std::string_view name) {
    for (std::string_view shape :
         {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"})
        if (name == shape) return true;
    return false;
}

// A stroke's dash pattern as the rasteriser takes it: each length's absolute value, none when
// they add up to (almost) nothing.
struct Dashes {
    int entries = 0;
    double sum = 0;
    double shortest = 0;  // of those above 0
    bool unknownUnit = false;
};

// What an element passes on to those inside it.
struct Inherited {
    Dashes dashes;
    double largest = 0;  // the largest number of the transforms it is drawn through
};

struct SvgScan {
    XML_Parser parser = nullptr;
    std::string problem;
    int elements = 0;
    int shapes = 0;
    long points = 0;
    double dashes = 0;
    // The viewports' sides and numbers: what a percentage is of, and how far from the origin
    // the picture is drawn.
    double shortestSide = 0, longestSide = 0, largest = 0;
    std::vector<Inherited> open{Inherited{}};
    bool inStyle = false;
    std::string styleSheet;

    void stop(std::string why) {
        // The first reason wins. A handler can go on after checkRoot has stopped the scan, and
        // expat may still deliver a callback after a stop, so later calls must not overwrite it.
        // XML_FALSE makes the stop final rather than a pause.
        if (problem.empty()) problem = std::move(why);
        XML_StopParser(parser, XML_FALSE);
    }
};

// A length in user units, as `value` with its unit; none for one the picture does not fix (a
// font's em or ex).
std::optional<double> userUnits(double value, std::string_view unit, double percentOf) {
    const std::string_view two = unit.substr(0, 2);
    if (two == "em" || two == "ex") return std::nullopt;
    if (!unit.empty() && unit[0] == '%') return value / 100 * percentOf;
    constexpr double kDpi = 96;
    for (auto [name, factor] : {std::pair{"pt", kDpi / 72},
                                {"pc", kDpi / 6},
                                {"mm", kDpi / 25.4},
                                {"cm", kDpi / 2.54},
                                {"in", kDpi}})
        if (two == name) return value * factor;
    return value;
}

// A length attribute ("12", "1.5mm"); 0 when there is none.
std::optional<double> lengthOf(const char* text, double percentOf) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return userUnits(std::abs(value), end == text ? "" : end, percentOf);
}

// `stroke-dasharray`: "none" or lengths apart by spaces or commas.
Dashes readDashes(std::string_view text, const SvgScan& scan) {
    Dashes d;
    if (!text.empty() && text[0] == 'n') return d;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() &&
               (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ','))
            ++at;
        size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
               text[end] != ',')
            ++end;
        if (end == at) break;
        const std::string item(text.substr(at, end - at));
        at = end;
        if (d.entries == 8) continue;  // the rasteriser keeps eight
        const std::optional<double> length = lengthOf(item.c_str(), scan.shortestSide);
        if (!length) d.unknownUnit = true;
        const double value = length.value_or(0);
        ++d.entries;
        d.sum += value;
        if (value > 0 && (d.shortest == 0 || value < d.shortest)) d.shortest = value;
    }
    if (d.sum <= 1e-6 && !d.unknownUnit) d = Dashes{};
    return d;
}

// The value of `name` in a style attribute ("fill: red; stroke-dasharray: 2 4").
std::optional<std::string_view> styleValue(std::string_view style, std::string_view name) {
    while (!style.empty()) {
        std::string_view rule = style.substr(0, style.find(';'));
        style.remove_prefix(std::min(style.size(), rule.size() + 1));
        const size_t colon = rule.find(':');
        if (colon == std::string_view::npos) continue;
        auto trim = [](std::string_view t) {
            while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
                t.remove_prefix(1);
            while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
                t.remove_suffix(1);
            return t;
        };
        if (trim(rule.substr(0, colon)) == name) return trim(rule.substr(colon + 1));
    }
    return std::nullopt;
}

// Calls `use` with each number in `text` ("translate(10 20) scale(2)", "0 0 100 100").
template <class Use>
void eachNumber(const char* text, Use use) {
    for (const char* at = text; *at;) {
        char* end = nullptr;
        const double value = std::strtod(at, &end);
        if (end == at) {
            ++at;
        } else {
            use(std::abs(value));
            at = end;
        }
    }
}

void checkRoot(SvgScan& scan, std::string_view name, const XML_Char** attributes) {
    if (name != "svg")
        return scan.stop("its root element is <" + std::string(name) + ">, not <svg>");
    double width = 0, height = 0;
    bool viewBox = false;
    // Expat passes attributes as name, value, name, value and a closing null, hence the step of
    // two.
    for (const XML_Char** a = attributes; *a; a += 2) {
        std::string_view key = a[0];
        if (key == "width") width = leadingNumber(a[1]);
        if (key == "height") height = leadingNumber(a[1]);
        if (key == "viewBox") {
            // min-x, min-y, width, height, apart by spaces or commas
            double box[4] = {};
            const char* at = a[1];
            // Counts the numbers converted: "0 0 24 24" reaches 4, while "0,0,24" breaks off at 3
            // and is no viewBox.
            int read = 0;
            for (; read < 4; ++read) {
                while (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n') ++at;
                char* end = nullptr;
                box[read] = std::strtod(at, &end);
                if (end == at) break;
                at = end;
            }
            viewBox = read == 4 && box[2] > 0 && box[3] > 0;
        }
    }
    // Either source of a size is enough, so an unusable viewBox is let through when width and
    // height are both above 0.
    if (!viewBox && !(width > 0 && height > 0))
        scan.stop("its <svg> has neither a viewBox nor a width and height above 0");
}

// Every <svg> sets a viewport, the root's and any inside it.
void noteViewport(SvgScan& scan, const XML_Char** attributes) {
    for (const XML_Char** a = attributes; *a; a += 2) {
        std::string_view key = a[0];
        if (key != "width" && key != "height" && key != "viewBox") continue;
        eachNumber(a[1], [&](double value) {
            scan.largest = std::max(scan.largest, value);
            if (value <= 0) return;
            scan.longestSide = std::max(scan.longestSide, value);
            if (scan.shortestSide == 0 || value < scan.shortestSide) scan.shortestSide = value;
        });
    }
}

// The outline of a shape: the points of its path or polygon, its length at least, its largest
// coordinate. The other shapes have a few points each, bounded with the elements. A length in a
// font's units leaves the length unknown (infinite).
PathWalk outline(std::string_view name, const XML_Char** attributes, double longestSide) {
    auto number = [&](std::string_view key) {
        for (const XML_Char** a = attributes; *a; a += 2)
            if (key == a[0])
                return lengthOf(a[1], longestSide)
                    .value_or(std::numeric_limits<double>::infinity());
        return 0.0;
    };
    auto text = [&](std::string_view key) {
        for (const XML_Char** a = attributes; *a; a += 2)
            if (key == a[0]) return std::string_view(a[1]);
        return std::string_view();
    };
    if (name == "path") return walkPath(text("d"));
    if (name == "polyline" || name == "polygon")
        return walkPoints(text("points"), name == "polygon");
    PathWalk w;
    if (name == "rect") {
        w.length = 2 * (number("width") + number("height"));
        w.largest = std::max(number("x"), number("y")) + w.length;
    } else if (name == "line") {
        w.length = std::hypot(number("x2") - number("x1"), number("y2") - number("y1")) +
                   number("x1") + number("y1") + number("x2") + number("y2");
        w.largest = w.length;
    } else {  // a circle or an ellipse
        const double r = std::max({number("r"), number("rx"), number("ry")});
        w.length = 2 * M_PI * r;
        w.largest = std::max(number("cx"), number("cy")) + r;
    }
    w.subpaths = 1;
    return w;
}

// What the rasteriser does for a dashed stroke: it walks the outline a dash at a time, each
// dash ending in a cut. Lengths and dashes are scaled alike by the transforms and the picture's
// size (by their averaged scale: the lengths by up to twice that, for each of the two), so the
// count of cuts is the outline's length over the pattern's, for every subpath. A dash far
// shorter than the numbers it is drawn at gets lost in the rounding of single precision and the
// walk never ends.
void countDashes(SvgScan& scan, const Dashes& d, const PathWalk& w, double transforms) {
    if (d.entries == 0 || scan.dashes > kMostPictureDashes) return;
    if (d.unknownUnit) return scan.stop("a dashed stroke measured in a font's em or ex");
    if (!std::isfinite(w.length)) return scan.stop("a dashed stroke of no length it can measure");
    const double repeat = d.entries % 2 ? 2.0 : 1.0;  // an odd list runs twice per pattern
    scan.dashes += d.entries * repeat * (4 * w.length / (d.sum * repeat) + double(w.subpaths) + 1);
    if (scan.dashes > kMostPictureDashes)
        return scan.stop("more than " + std::to_string(kMostPictureDashes) +
                         " dashes in its strokes");
    const double largest = std::max({w.largest, transforms, scan.largest});
    if (d.shortest < largest / 4096) {
        char why[120];
        std::snprintf(why, sizeof why,
                      "a dash of %g drawn as far out as %g (at least 1/4096 of it)", d.shortest,
                      largest);
        scan.stop(why);
    }
}

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& scan = *static_cast<SvgScan*>(data);
    if (scan.elements++ == 0) checkRoot(scan, name, attributes);
    if (scan.elements > kMostPictureElements)
        return scan.stop("more than " + std::to_string(kMostPictureElements) + " elements");
    std::string_view element = name;
    if (element == "svg") noteViewport(scan, attributes);
    scan.inStyle = element == "style";
    Inherited here = scan.open.back();
    for (const XML_Char** a = attributes; *a; a += 2) {
        std::string_view key = a[0];
        if (key == "stroke-dasharray") here.dashes = readDashes(a[1], scan);
        if (key == "transform")
            eachNumber(a[1], [&](double value) { here.largest = std::max(here.largest, value); });
        if (key == "style")
            if (auto dashes = styleValue(a[1], "stroke-dasharray"))
                here.dashes = readDashes(*dashes, scan);
    }
    scan.open.push_back(here);
    if (!isShape(element)) return;
    ++scan.shapes;
    const PathWalk w = outline(element, attributes, scan.longestSide);
    scan.points += w.points;
    if (scan.points > kMostPicturePoints)
        return scan.stop("more than " + std::to_string(kMostPicturePoints) +
                         " points in its paths");
    countDashes(scan, here.dashes, w, here.largest);
}

void XMLCALL endElement(void* data, const XML_Char*) {
    auto& scan = *static_cast<SvgScan*>(data);
    if (scan.open.size() > 1) scan.open.pop_back();
    // A style sheet could give any shape dashes by its class; none of the game's art has one.
    if (scan.inStyle && scan.styleSheet.find("stroke-dasharray") != std::string::npos)
        scan.stop("it sets dashes in a style sheet");
    scan.inStyle = false;
    scan.styleSheet.clear();
}

void XMLCALL characters(void* data, const XML_Char* text, int length) {
    auto& scan = *static_cast<SvgScan*>(data);
    if (scan.inStyle && scan.styleSheet.size() < kLargestPictureFile)
        scan.styleSheet.append(text, size_t(length));
}

// Entities could make a small file expand without bound; no picture of ours needs one.
void XMLCALL entityDeclared(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                            const XML_Char*, const XML_Char*, const XML_Char*) {
    static_cast<SvgScan*>(data)->stop("it declares an entity");
}

std::string checkSvg(const std::string& bytes, int& shapes) {
    struct Free {
        void operator()(XML_Parser p) const { XML_ParserFree(p); }
    };
    std::unique_ptr<XML_ParserStruct, Free> parser(XML_ParserCreate(nullptr));
    if (!parser) return "no memory to read it";
    SvgScan scan;
    scan.parser = parser.get();
    XML_SetUserData(parser.get(), &scan);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler(parser.get(), characters);
    XML_SetEntityDeclHandler(parser.get(), entityDeclared);
    bool parsed =
        XML_Parse(parser.get(), bytes.data(), int(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    if (!scan.problem.empty()) return scan.problem;
    if (!parsed)
        return "line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
               XML_ErrorString(XML_GetErrorCode(parser.get()));
    shapes = scan.shapes;
    return {};
}

// Reads four bytes, highest first: 00 00 01 00 is 256. The casts come before the shifts so that a
// high byte is not shifted into the sign of an int. The caller makes sure four bytes are there.
uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The chunks of a PNG, header first, up to its end chunk, all inside the file.
std::string checkPng(const std::string& bytes) {
    constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8 || std::memcmp(data, kSignature, 8) != 0)
        return "it is neither an SVG (by its name) nor a PNG";
    size_t at = 8;
    bool first = true;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum; the condition
    // guarantees the first eight bytes.
    while (at + 8 <= bytes.size()) {
        uint32_t length = be32(data + at);
        std::string_view type(bytes.data() + at + 4, 4);
        // Compared by subtraction from what is left, so a length near the 32-bit limit cannot wrap
        // a sum around and pass.
        if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) break;
        // The length of 13 also guarantees that the width and height read below lie inside the
        // chunk.
        if (first && (type != "IHDR" || length != 13)) return "it has no PNG header";
        if (first) {
            uint32_t w = be32(data + at + 8), h = be32(data + at + 12);
            if (w == 0 || h == 0 || w > 4096 || h > 4096)
                return "it is " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels (1 to 4096 a side)";
        }
        if (type == "IEND") return {};
        first = false;
        // The 12 covers length, type and checksum: after the 13-byte header `at` goes from 8 to
        // 33.
        at += 12 + size_t(length);
    }
    return "it is cut short";
}

}  // namespace

bool isSvgFile(const std::string& file) {
    if (file.size() < 4) return false;
    std::string ext = file.substr(file.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

PictureCheck checkPicture(const FileSource& files, const std::string& path) {
    PictureCheck out;
    const std::optional<std::string> read = files.read(path);
    if (!read) {
        out.problem = "it cannot be read";
        return out;
    }
    const std::string& bytes = *read;
    // A file of exactly the limit passes. The test precedes the parsers, which bounds their work.
    if (bytes.size() > kLargestPictureFile) {
        out.problem = "it is larger than " + std::to_string(kLargestPictureFile / 1024) + " KiB";
        return out;
    }
    if (bytes.empty())
        out.problem = "it is empty";
    else if (isSvgFile(path))
        out.problem = checkSvg(bytes, out.shapes);
    else
        out.problem = checkPng(bytes);
    return out;
}

}  // namespace tn
