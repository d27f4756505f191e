#include "engine/core/file_source.h"

#include <filesystem>

#include "engine/core/regular_file.h"

namespace tn {
namespace {

class DiskFiles final : public FileSource {
public:
    bool has(const std::string& path) const override {
        // Never the throwing form: a name too long for the file system or a link that loops
        // is a file that is not there.
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    }

    std::optional<std::string> read(const std::string& path) const override {
        std::string error;
        return readRegularFile(path, kLargestContentFile, error);
    }
};

}  // namespace

FileSourceRef diskFiles() {
    static const FileSourceRef files = std::make_shared<DiskFiles>();
    return files;
}

}  // namespace tn
