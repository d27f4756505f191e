#pragma once
// The command lines of the long random runs (tn_monkey, tn_tapper): `--flag value` pairs, each
// value handed to its flag's reader. An unknown flag, or one without its value, prints the
// usage and ends the program with status 64, as does a number that is not positive.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace tn::monkey {

using FlagReaders = std::map<std::string, std::function<void(const char* value)>>;

inline void readFlags(int argc, char** argv, const FlagReaders& readers, const char* usage) {
    for (int i = 1; i < argc; i += 2) {
        const auto reader = readers.find(argv[i]);
        if (reader == readers.end() || i + 1 >= argc) {
            std::fprintf(stderr, "usage: %s\n", usage);
            std::exit(64);
        }
        reader->second(argv[i + 1]);
    }
}

// A reader that stores a positive number.
template <class N>
std::function<void(const char*)> positive(N& into) {
    return [&into](const char* value) {
        char* end = nullptr;
        const long n = std::strtol(value, &end, 10);
        if (*value == '\0' || *end != '\0' || n <= 0) {
            std::fprintf(stderr, "wanted a positive number, not \"%s\"\n", value);
            std::exit(64);
        }
        into = static_cast<N>(n);
    };
}

}  // namespace tn::monkey
