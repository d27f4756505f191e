/*
 * Measures SVG path data and point lists without drawing them: it adds up points, subpaths,
 * outline length and the largest coordinate. Items cuts the text into numbers and command
 * characters, walkPath gathers numbers until a command has enough, and Walker carries the command
 * out and keeps the totals. walkPoints feeds the same Walker with plain coordinate pairs.
 * Malformed text raises no error; what cannot be used is skipped.
 */
#include "engine/content/svg_path_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace tn {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number, or one character that is taken as a command (a lone sign is one, and names none).
struct Item {
    bool number = false;
    char command = 0;
    double value = 0;
};

// Each call of next() takes at least one character or reports the end, so a loop over it finishes
// on any text.
class Items {
public:
    explicit Items(std::string_view text) : s_(text) {}

    std::optional<Item> next() {
        while (at_ < s_.size() && (isSpace(s_[at_]) || s_[at_] == ',')) ++at_;
        if (at_ >= s_.size()) return std::nullopt;
        const char c = s_[at_];
        if (!(c == '-' || c == '+' || c == '.' || isDigit(c))) {
            ++at_;
            return Item{false, c, 0};
        }
        // A number ends where the next character cannot continue it, so no separator is needed:
        // "10-5" gives 10 and -5, and "1.5.5" gives 1.5 and .5.
        const size_t start = at_;
        if (c == '-' || c == '+') ++at_;
        digits();
        if (peek() == '.') {
            ++at_;
            digits();
        }
        // An exponent, unless the letters are a unit ("em", "ex").
        if ((peek() == 'e' || peek() == 'E') && peek(1) != 'm' && peek(1) != 'x') {
            ++at_;
            if (peek() == '-' || peek() == '+') ++at_;
            digits();
        }
        const std::string text(s_.substr(start, at_ - start));
        // Looks past a sign for a digit or a dot. A lone "-" has neither and comes back as a
        // command.
        const size_t digit = text[0] == '-' || text[0] == '+' ? 1 : 0;
        if (digit >= text.size() || !(isDigit(text[digit]) || text[digit] == '.'))
            return Item{false, text[0], 0};
        // Read at the rasteriser's precision: what overflows it is infinite.
        return Item{true, 0, double(static_cast<float>(std::strtod(text.c_str(), nullptr)))};
    }

private:
    char peek(size_t ahead = 0) const { return at_ + ahead < s_.size() ? s_[at_ + ahead] : '\0'; }
    void digits() {
        while (at_ < s_.size() && isDigit(s_[at_])) ++at_;
    }

    std::string_view s_;
    size_t at_ = 0;
};

// How many numbers one run of a command takes. 0 is a known command without numbers and -1 an
// unknown character; walkPath relies on the difference.
int numbersOf(char command) {
    switch (command) {
        case 'V':
        case 'v':
        case 'H':
        case 'h':
            return 1;
        case 'M':
        case 'm':
        case 'L':
        case 'l':
        case 'T':
        case 't':
            return 2;
        case 'Q':
        case 'q':
        case 'S':
        case 's':
            return 4;
        case 'C':
        case 'c':
            return 6;
        case 'A':
        case 'a':
            return 7;
        case 'Z':
        case 'z':
            return 0;
        default:
            return -1;
    }
}

struct Point {
    double x = 0, y = 0;
};
double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Keeps the current point, the start of the subpath and the last control point. After a move,
// line, arc or close the control point equals the current point, which mirrored() depends on.
class Walker {
public:
    PathWalk walk;

    void moveTo(Point to) {
        note(to);
        cur_ = start_ = control_ = to;
        ++walk.points;
        ++walk.subpaths;
    }
    // Through `controls` (a curve's, which its outline is no longer than) to `to`.
    void to(std::initializer_list<Point> controls, Point to) {
        // Adds the legs from point to point: from (0,0) through (0,3) and (4,3) to (4,0) is 3 + 4
        // + 3 = 10, with three points counted.
        Point from = cur_;
        for (Point c : controls) {
            note(c);
            walk.length += distance(from, c);
            from = c;
            ++walk.points;
        }
        note(to);
        walk.length += distance(from, to);
        ++walk.points;
        // Kept for a following S or T, which reflects it. A line has no controls and leaves its
        // own end here.
        control_ = controls.size() ? *(controls.end() - 1) : to;
        cur_ = to;
    }
    void close() {
        // The closing edge adds length but no point. A relative command after it starts from the
        // subpath's start.
        walk.length += distance(cur_, start_);
        cur_ = control_ = start_;
    }

    // One command with its numbers; a moveto goes on as lines.
    void command(char& cmd, const double* a) {
        const bool rel = cmd >= 'a' && cmd <= 'z';
        // Offsets count from where the command began, even for a curve's later points: at (10,10),
        // "c 0 5 5 5 5 0" has controls (10,15) and (15,15) and ends at (15,10).
        auto at = [&](double x, double y) {
            return rel ? Point{cur_.x + x, cur_.y + y} : Point{x, y};
        };
        switch (cmd) {
            case 'M':
            case 'm':
                moveTo(at(a[0], a[1]));
                // Changes the caller's command, so "M 0 0 3 4" is a move to (0,0) and then a line
                // to (3,4).
                cmd = rel ? 'l' : 'L';
                return;
            case 'L':
            case 'l':
                return to({}, at(a[0], a[1]));
            case 'H':
            case 'h':
                return to({}, {rel ? cur_.x + a[0] : a[0], cur_.y});
            case 'V':
            case 'v':
                return to({}, {cur_.x, rel ? cur_.y + a[0] : a[0]});
            case 'C':
            case 'c':
                return to({at(a[0], a[1]), at(a[2], a[3])}, at(a[4], a[5]));
            case 'S':
            case 's':
                return to({mirrored(), at(a[0], a[1])}, at(a[2], a[3]));
            case 'Q':
            case 'q':
                return to({at(a[0], a[1])}, at(a[2], a[3]));
            case 'T':
            case 't':
                return to({mirrored()}, at(a[0], a[1]));
            case 'A':
            case 'a':
                // The rotation and the two flags, a[2] to a[4], are left out, as arcTo works from
                // the radii and the ends alone.
                return arcTo(a[0], a[1], at(a[5], a[6]));
            default:
                return;
        }
    }

private:
    // The last control point reflected through the current one: control (8,3) at (10,0) gives
    // (12,-3). With no curve before, it is the current point itself.
    Point mirrored() const { return {2 * cur_.x - control_.x, 2 * cur_.y - control_.y}; }
    // An arc is drawn as up to five curves; it is no longer than the whole ellipse, whose
    // radii grow to reach from one end to the other when they are too short.
    void arcTo(double rx, double ry, Point to) {
        const double chord = distance(cur_, to);
        const double radius = std::max({std::abs(rx), std::abs(ry), chord});
        note(to);
        walk.length += 2 * M_PI * radius;
        walk.points += 4;
        cur_ = control_ = to;
    }
    void note(Point p) { walk.largest = std::max({walk.largest, std::abs(p.x), std::abs(p.y)}); }

    Point cur_, start_, control_;
};

}  // namespace

PathWalk walkPath(std::string_view d) {
    Walker w;
    Items items(d);
    char cmd = 0;
    double args[10];
    int count = 0, wanted = 0;
    while (std::optional<Item> item = items.next()) {
        // A number with no command in force falls through to the code below, which leaves cmd at
        // 0, so it is dropped.
        if (cmd && item->number) {
            if (count < 10) args[count++] = item->value;
            // Runs the command once its numbers are complete, then counts afresh for a repeat.
            // Numbers left incomplete when the text ends draw nothing.
            if (count >= wanted) {
                if (wanted > 0) w.command(cmd, args);
                // Asked again because a moveto has just become a lineto.
                wanted = numbersOf(cmd);
                count = 0;
            }
            continue;
        }
        cmd = item->command;
        if (cmd == 'M' || cmd == 'm')
            count = 0;
        else if (w.walk.subpaths == 0)
            cmd = 0;  // nothing is drawn before the first moveto
        // Closing happens at once, since no number will follow to trigger it. Stray numbers after
        // it find wanted at 0 and are ignored.
        if (cmd == 'Z' || cmd == 'z') {
            w.close();
            count = 0;
        }
        wanted = numbersOf(cmd);
        // An unknown command clears cmd, so its numbers are skipped up to the next command.
        if (wanted < 0) cmd = 0, wanted = 0;
    }
    return w.walk;
}

PathWalk walkPoints(std::string_view points, bool closed) {
    Walker w;
    Items items(points);
    double xy[2];
    int count = 0;
    // Every item is a number here; one that is none reads as 0.
    while (std::optional<Item> item = items.next()) {
        xy[count++] = item->value;
        if (count < 2) continue;
        count = 0;
        // The first pair starts the outline and later ones are lines: "0,0 3,0 3,4" has length 3 +
        // 4 = 7, or 12 when closed. An odd last number is ignored.
        if (w.walk.points == 0) {
            w.moveTo({xy[0], xy[1]});
        } else {
            char line = 'L';
            w.command(line, xy);
        }
    }
    if (closed && w.walk.points > 0) w.close();
    return w.walk;
}

}  // namespace tn
