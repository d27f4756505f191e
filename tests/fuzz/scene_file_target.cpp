#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string_view>

#include "engine/core/log.h"
#include "platform/host/game_host.h"
#include "tests/fuzz/fuzz_targets.h"

namespace tn::fuzz {
namespace {

namespace fs = std::filesystem;

// A content folder of this process's own for the file under test; the game's art, sounds and
// everything else of its content folder are copied in (a link out of the folder is refused), so
// the files a scene names are there.
struct Folder {
    Folder() : dir(fs::temp_directory_path() / ("tn-fuzz-" + std::to_string(getpid()))) {
        std::error_code ec;
        fs::create_directories(dir / "scenes", ec);
        for (const auto& entry : fs::directory_iterator(TN_CONTENT_DIR))
            if (entry.path().filename() != "scenes")
                fs::copy(entry.path(), dir / entry.path().filename(), fs::copy_options::recursive,
                         ec);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// The name the file gives itself (`scene: NAME` on a line of its own) when a file can be named
// so; else a name of the fuzzer's, which the file will not match.
std::string sceneName(const std::string& text) {
    static const std::regex kLine(R"re(scene:[ \t]*"?([A-Za-z0-9 ._-]{1,60}?)"?[ \t]*\r?)re");
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::string line(rest.substr(0, std::min(rest.find('\n'), rest.size())));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        std::smatch m;
        if (std::regex_match(line, m, kLine) && m[1] != "." && m[1] != "..") return m[1];
    }
    return "Fuzz Scene";
}

std::string badError(const std::string& error) {
    static const std::regex kOneLine(R"(^[^\n]+:[0-9]+:[0-9]+: [^\n]+$)");
    if (std::regex_match(error, kOneLine)) return "";
    return "a load error that is not one line file:line:column: what: [" + error + "]";
}

}  // namespace

std::string sceneFile(const uint8_t* data, size_t size) {
    static const Folder folder;
    Log::setEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string name = sceneName(text);
    const fs::path file = folder.dir / "scenes" / (name + ".yaml");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    std::string problem;
    {
        HostOptions o;
        o.scene = name;
        o.contentDirs = {folder.dir.string()};
        GameHost host(o);
        std::string error;
        if (host.start(error))
            host.runFrames(30);
        else
            problem = badError(error);
    }
    std::error_code ec;
    fs::remove(file, ec);
    return problem;
}

}  // namespace tn::fuzz
