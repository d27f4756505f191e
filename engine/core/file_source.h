#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// Where content files come from: a folder on the desktop, the package's assets on a phone.
// Everything that reads content (scene files, pictures, sounds, the font) reads through one of
// these, by the paths the scene files lead to.
namespace tn {

// No content file comes near it; past it a file is not read.
constexpr size_t kLargestContentFile = size_t{1} << 30;

class FileSource {
public:
    virtual ~FileSource() = default;
    // Whether a file of that path is there to be read.
    virtual bool has(const std::string& path) const = 0;
    // The whole file, or none when it is missing, cannot be read or is no regular file (a pipe
    // or a device, which could keep the reader waiting for ever).
    virtual std::optional<std::string> read(const std::string& path) const = 0;
};
using FileSourceRef = std::shared_ptr<const FileSource>;

// The machine's own files, read with the standard library.
FileSourceRef diskFiles();

}  // namespace tn
