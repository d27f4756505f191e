#pragma once
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

// Reading a driver command's arguments: each reader returns the value or throws BadCommand
// with one line saying what is wrong.
namespace tn::driver {

using nlohmann::json;

// What is wrong with a command. The text is kept whole: a NUL byte in the offending input
// does not cut it short.
struct BadCommand : std::exception {
    explicit BadCommand(std::string text) : message(std::move(text)) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
};

// The line as JSON. A key given twice in one object is refused: the parser would keep the last
// and drop the first without a word.
json parseCommand(const std::string& line);

const json& need(const json& cmd, const char* key);
std::string needString(const json& cmd, const char* key);
// Finite.
double needNumber(const json& cmd, const char* key);
// An integer from `min` to `max`; one outside answers an error rather than wrapping around.
int needInt(const json& cmd, const char* key, int min = std::numeric_limits<int>::min(),
            int max = std::numeric_limits<int>::max());
// 0 to 1000000.
int needCount(const json& cmd, const char* key);
// A number that a float holds.
float needFloat(const json& cmd, const char* key);
// [x, y] of numbers that a float holds.
Vec2 needPoint(const json& cmd, const char* key);
Object& needObject(const json& cmd, const char* key = "path");
// A point of the command (x, y or a pair) in screen pixels, by its "space".
Vec2 toScreen(Vec2 p, const json& cmd);
Phase needPhase(const json& cmd);
Behaviour& needBehaviour(Object& o, const std::string& component);

}  // namespace tn::driver
