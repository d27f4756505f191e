#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "engine/content/yaml_node.h"

// What is wrong with a content file, and where. The loader turns it into one line
// `file:line:column: what`; a mark with no position (a file that cannot be read) prints the file
// alone.
namespace tn {

struct ContentError : std::exception {
    ContentError(const yaml::Mark& where, std::string what)
        : message(std::move(what)), mark(where) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;  // whole, even past a NUL byte of the offending text
    yaml::Mark mark;      // 0-based
};

[[noreturn]] inline void fail(const yaml::Node& at, const std::string& what) {
    throw ContentError(at.mark(), what);
}

// The text with every control character (a line break, a NUL byte) written as \xNN, so that
// an error quoting the offending input stays one whole line.
std::string printable(std::string_view text);

// `file:line:column: what`, with 1-based line and column, printable.
std::string formatContentError(const std::string& file, const ContentError& e);

}  // namespace tn
