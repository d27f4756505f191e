/*
 * Decides whether a picture file may be used, and reports the reason as text when it may not.
 * checkPicture reads the bytes, tests their size, then hands them to checkSvg or checkPng by the
 * file's name; both return an empty string for success. An SVG is streamed through expat, whose
 * callbacks count into one shared SvgScan and stop the parse at a broken bound. A PNG is walked
 * chunk by chunk, looking at the layout and the header's dimensions and decoding no pixels.
 */
#include "engine/content/picture_check.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace tn {
namespace {

// The numbers in an attribute's text (path data, points, a viewBox).
int countNumbers(std::string_view text) {
    // Counts the starts of runs of digits and dots: "M10 20L30.5 40" gives 4, since the letters
    // and spaces end a run. An exponent letter inside a run keeps it open, so "1e5" is one number.
    int n = 0;
    bool inNumber = false;
    for (char c : text) {
        // isdigit is undefined for a negative char, hence the cast for bytes above 127.
        bool part = std::isdigit(static_cast<unsigned char>(c)) || c == '.';
        if (part && !inNumber) ++n;
        inNumber = part || (inNumber && (c == 'e' || c == 'E'));
    }
    return n;
}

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

// The state expat's callbacks share through the user data pointer. It lives on checkSvg's stack,
// which outlasts the parse.
struct SvgScan {
    XML_Parser parser = nullptr;
    std::string problem;
    int elements = 0;
    int shapes = 0;
    long points = 0;

    void stop(std::string why) {
        // The first reason wins. A handler can go on after checkRoot has stopped the scan, and
        // expat may still deliver a callback after a stop, so later calls must not overwrite it.
        // XML_FALSE makes the stop final rather than a pause.
        if (problem.empty()) problem = std::move(why);
        XML_StopParser(parser, XML_FALSE);
    }
};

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

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& scan = *static_cast<SvgScan*>(data);
    // The count is 0 just for the first element, which is the root; the increment counts the root
    // as well.
    if (scan.elements++ == 0) checkRoot(scan, name, attributes);
    if (scan.elements > kMostPictureElements)
        return scan.stop("more than " + std::to_string(kMostPictureElements) + " elements");
    // Elements such as groups and gradients count towards the element bound but add no shapes or
    // points.
    if (!isShape(name)) return;
    ++scan.shapes;
    for (const XML_Char** a = attributes; *a; a += 2)
        if (std::string_view(a[0]) == "d" || std::string_view(a[0]) == "points")
            scan.points += countNumbers(a[1]) / 2;
    // The total runs over the whole document, so many small paths reach the bound as surely as one
    // long one. Two numbers make a point, halved per attribute: "0 0 10 10 5" adds 2.
    if (scan.points > kMostPicturePoints)
        scan.stop("more than " + std::to_string(kMostPicturePoints) + " points in its paths");
}

// Entities could make a small file expand without bound; no picture of ours needs one.
void XMLCALL entityDeclared(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                            const XML_Char*, const XML_Char*, const XML_Char*) {
    static_cast<SvgScan*>(data)->stop("it declares an entity");
}

// `shapes` is written on success alone; after a problem the caller's value stays.
std::string checkSvg(const std::string& bytes, int& shapes) {
    struct Free {
        void operator()(XML_Parser p) const { XML_ParserFree(p); }
    };
    // The deleter frees the parser on each return path below.
    std::unique_ptr<XML_ParserStruct, Free> parser(XML_ParserCreate(nullptr));
    if (!parser) return "no memory to read it";
    SvgScan scan;
    scan.parser = parser.get();
    XML_SetUserData(parser.get(), &scan);
    XML_SetStartElementHandler(parser.get(), startElement);
    XML_SetEntityDeclHandler(parser.get(), entityDeclared);
    // The whole file goes in as one final buffer, so an element left open is an error. The cast to
    // int holds because checkPicture has already refused anything above 1 MiB.
    bool parsed =
        XML_Parse(parser.get(), bytes.data(), int(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    // Our own reason is looked at first: a stop also makes XML_Parse fail, and expat's message
    // would then say just that parsing was aborted.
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
