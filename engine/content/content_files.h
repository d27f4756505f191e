#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/file_source.h"
#include "engine/core/system.h"

namespace tn {

// The content folders the game reads, for a behaviour that shows a whole file as it is (a
// licence): the first folder that has the file gives it.
class ContentFiles : public System {
public:
    void set(FileSourceRef files, std::vector<std::string> dirs) {
        files_ = std::move(files);
        dirs_ = std::move(dirs);
    }
    // `path` under the content folder ("fonts/OFL.txt"); none when no folder has it.
    std::optional<std::string> read(const std::string& path) const {
        if (!files_) return std::nullopt;
        for (const std::string& dir : dirs_) {
            std::string full = dir;
            full += '/';
            full += path;
            if (auto text = files_->read(full)) return text;
        }
        return std::nullopt;
    }

private:
    FileSourceRef files_;
    std::vector<std::string> dirs_;
};

}  // namespace tn
