#pragma once
#include <memory>
#include <optional>
#include <string>

// Where content files come from: a folder on the desktop, the package's assets on a phone.
// Everything that reads content (scene files, pictures, sounds, the font) reads through one of
// these, by the paths the scene files lead to.
namespace tn {

class FileSource {
public:
    virtual ~FileSource() = default;
    // Whether a file of that path is there to be read.
    virtual bool has(const std::string& path) const = 0;
    // The whole file, or none when it is missing or cannot be read.
    virtual std::optional<std::string> read(const std::string& path) const = 0;
};
using FileSourceRef = std::shared_ptr<const FileSource>;

// The machine's own files, read with the standard library.
FileSourceRef diskFiles();

}  // namespace tn
