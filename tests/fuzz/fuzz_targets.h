#pragma once
// The game's two text doors, for libFuzzer (scripts/fuzz) and for the replay of what it found.
// Each takes one input and says what the game did wrong with it, or nothing when it held; a
// crash, a hang or a sanitizer report is the other way an input fails.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tn::fuzz {

// The input as a scene file, loaded headless and run for half a second. A file that cannot be
// loaded must say so in one line `file:line:column: what`.
std::string sceneFile(const uint8_t* data, size_t size);

// The input as driver command lines, each answered in turn on a small room. Every answer is one
// JSON object line with `ok`, and an error names what is wrong.
std::string driverLines(const uint8_t* data, size_t size);

}  // namespace tn::fuzz
