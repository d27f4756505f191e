/*
 * Turns nodes of a content tree into checked plain values. Whole numbers and floats go through one
 * template that picks the parser by type, and vectors and list colours are built on the float
 * reader, so a bad element is reported at its own place and not at the list's. The ranged readers
 * and the duration add their limits on top of the plain ones. No state is kept between calls, so
 * the readers can be used in whatever order a loader likes.
 */
#include "engine/content/values.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/content/content_error.h"

namespace tn {

void checkKeys(const yaml::Node& map, std::initializer_list<std::string_view> allowed,
               std::string_view what) {
    // Null passes, so a component written with no body is accepted. A false node, for something
    // absent, is neither null nor a map and fails on the next line.
    if (map.isNull()) return;
    if (!map.isMap()) fail(map, std::string(what) + " must be a mapping of keys");
    for (const auto& kv : map) {
        std::string key = kv.first.scalar();
        bool known = false;
        for (auto a : allowed) known = known || a == key;
        if (!known) fail(kv.first, "unknown key '" + key + "' in " + std::string(what));
    }
}

yaml::Node required(const yaml::Node& map, const char* key, std::string_view what) {
    yaml::Node n = map[key];
    // A null map also ends here, since looking up a key in it gives a false node. The error points
    // at the map, as the key has no position of its own.
    if (!n || n.isNull()) fail(map, std::string(what) + " needs '" + key + "'");
    return n;
}

void expectSequence(const yaml::Node& n, std::string_view what) {
    if (!n.isSequence()) fail(n, std::string(what) + " must be a list");
}

namespace {

// The whole text as a decimal number. Floats go through strtof, which every C library has
// (from_chars of a float is missing from older libc++, the phone's among them): only the
// characters of a decimal number are let through, so no hex, "inf" or "nan" slips in, and the
// C locale's decimal point stands in for the '.' content always writes.
bool parseNumber(const char* first, const char* last, float& out) {
    const std::string_view text(first, size_t(last - first));
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos ||
        text[0] == '+' || text[0] == 'e' || text[0] == 'E')
        return false;
    // strtof needs a terminated string and the point may have to be replaced, so it works on a
    // copy: "1.5" becomes "1,5" where the locale has a comma.
    std::string copy(text);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.') std::replace(copy.begin(), copy.end(), '.', point);
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so a value left from earlier would
    // reject a good number. 1e50 overflows a float and is rejected this way.
    errno = 0;
    out = std::strtof(copy.c_str(), &end);
    // The end must be reached: "1-2" has allowed characters only, but strtof stops at the '-'.
    return errno == 0 && end == copy.c_str() + copy.size();
}

bool parseNumber(const char* first, const char* last, int& out) {
    // "1.5" stops at the point and fails the end test; a number too large for an int sets ec.
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

// A plain scalar whose whole text is a number (YAML allows a leading '+', the parsers do not).
template <class T>
T number(const yaml::Node& n, const char* expected) {
    T out{};
    const std::string& s = n.scalar();
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // "+5" loses its sign and parses. "+-5" keeps its plus, and "++5" loses just one, so the
    // parsers reject both.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') ++first;
    // A quoted "5" is text and fails here. For a node that is no scalar the text above is empty,
    // so taking its pointers first does no harm.
    if (!n.isScalar() || n.quoted() || !parseNumber(first, last, out))
        fail(n, std::string("expected ") + expected);
    return out;
}

// A list of `min`..`max` numbers.
std::vector<float> numbers(const yaml::Node& n, size_t min, size_t max, const char* expected) {
    if (!n.isSequence() || n.size() < min || n.size() > max)
        fail(n, std::string("expected ") + expected);
    std::vector<float> out;
    for (const auto& e : n) out.push_back(readFloat(e));
    return out;
}
}  // namespace

// YAML's core schema: true, True, TRUE and the same of false.
bool readBool(const yaml::Node& n) {
    const std::string& s = n.scalar();
    // A quoted "true" is text, so it falls through to the error.
    if (!n.quoted() && (s == "true" || s == "True" || s == "TRUE")) return true;
    if (!n.quoted() && (s == "false" || s == "False" || s == "FALSE")) return false;
    fail(n, "expected true or false");
}

int readInt(const yaml::Node& n) {
    return number<int>(n, "a whole number");
}

int readInt(const yaml::Node& n, int min, int max) {
    int i = readInt(n);
    if (i < min || i > max)
        fail(n,
             "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return i;
}

float readFloat(const yaml::Node& n) {
    float f = number<float>(n, "a number");
    if (!std::isfinite(f)) fail(n, "expected a number");
    return f;
}

namespace {
std::string shortText(float f) {
    // to_string writes six decimals: 0.5 gives "0.500000" and then "0.5", while 10 gives
    // "10.000000", "10." and then "10". The point stops the trimming before the zeros of the whole
    // part.
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

float readFloat(const yaml::Node& n, float min, float max) {
    float f = readFloat(n);
    if (f < min || f > max)
        fail(n, "expected a number from " + shortText(min) + " to " + shortText(max));
    return f;
}

float readDuration(const yaml::Node& n) {
    float f = readFloat(n);
    if (f < kShortestDuration) fail(n, "a duration is at least 0.001 s");
    return f;
}

std::string readText(const yaml::Node& n) {
    // Null is no scalar, so a blank value is an error, while a quoted empty string is accepted. A
    // plain 12 reads as the text "12".
    if (!n.isScalar()) fail(n, "expected text");
    return n.scalar();
}

Vec2 readVec2(const yaml::Node& n) {
    auto v = numbers(n, 2, 2, "[x, y]");
    return {v[0], v[1]};
}

Vec3 readVec3(const yaml::Node& n, float z) {
    auto v = numbers(n, 2, 3, "[x, y] or [x, y, z]");
    return {v[0], v[1], v.size() == 3 ? v[2] : z};
}

Color readColor(const yaml::Node& n) {
    const char* expected = "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\"";
    if (n.isScalar()) {
        const std::string& s = n.scalar();
        // Seven characters are "#rrggbb", nine are "#rrggbbaa". Quoting is not tested, because a
        // plain '#' at the start of a value would begin a YAML comment.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            fail(n, std::string("expected ") + expected);
        if (!std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c); }))
            fail(n, std::string("expected ") + expected);
        unsigned long bits = std::strtoul(s.c_str() + 1, nullptr, 16);
        // Six digits are moved up to make room for a full alpha, so both forms share one layout:
        // "#ff8000" becomes 0xff8000ff, giving 1, about 0.502, 0 and 1.
        if (s.size() == 7) bits = bits << 8 | 0xff;
        auto channel = [&](int shift) { return float((bits >> shift) & 0xff) / 255.0f; };
        return {channel(24), channel(16), channel(8), channel(0)};
    }
    auto v = numbers(n, 3, 4, expected);
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

}  // namespace tn
