#pragma once
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

// Files opened only when they are regular files. Opening a pipe waits for its other end and a
// device may never answer, so a path is opened without waiting, checked by what was opened (not
// by its name, which may change in between) and only then read or written.
namespace tn {

struct FileHandleClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileHandleClose>;

// The file at `path` for reading, or null with why in `error` ("is not a regular file", or the
// system's reason).
FileHandle openRegularFile(const std::string& path, std::string& error);

// The file at `path` for writing, made when it is not there and emptied when it is; null with
// why in `error` when something other than a regular file is there or it cannot be made.
FileHandle createRegularFile(const std::string& path, std::string& error);

// The whole regular file at `path`, or none with why in `error`: as above, or it holds more
// than `largest` bytes.
std::optional<std::string> readRegularFile(const std::string& path, size_t largest,
                                           std::string& error);

}  // namespace tn
