#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/file_source.h"
#include "engine/services/platform_services.h"
#include "engine/services/test_ad_service.h"

namespace tn {

struct HostOptions {
    std::string scene = "1. MainMenu Scene";
    uint64_t seed = 1;
    std::string prefsPath;  // empty: preferences live in memory
    bool offline = false;
    // Scene folders, searched in order (a test's own scenes before the game's).
    std::vector<std::string> contentDirs;
    // Where the content folders' files are read from.
    FileSourceRef files = diskFiles();
    // The device's preferred languages, most wanted first ("de-DE", "pt-BR"); none: English.
    std::vector<std::string> languages;
};

// Where a content folder keeps the game's font (SIL's Andika; its licence, OFL.txt, beside it).
constexpr const char* kFontFile = "fonts/Andika-Regular.ttf";

// The font of the first of `contentDirs` that has one, read from `files`; empty when none has.
std::string readFont(const FileSource& files, const std::vector<std::string>& contentDirs);

// The game as every mode hosts it: the engine with its content, services and recorded platform
// events, stepped in fixed frames of 1/60 s (or by the window's real time). The window, the
// headless mode, the driver and the screenshots all run on it.
class GameHost {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit GameHost(HostOptions options);
    ~GameHost();

    // Reads the content's sorting layers and the texts' tables, then loads the first scene.
    // False (with the content error) when any of them cannot be read.
    bool start(std::string& error);
    // One frame: 1/60 s, or the real time that passed (the window's loop).
    void runFrame(double delta = kFrame);
    void runFrames(int n);
    // Called at the start and at the end of every frame run, whoever runs it (a window that
    // times and shows the frames a driver steps); none by default.
    void onFrame(std::function<void()> starting, std::function<void()> done) {
        frameStarting_ = std::move(starting);
        frameDone_ = std::move(done);
    }

    Engine& engine() { return engine_; }
    const HostOptions& options() const { return options_; }
    RecordingPlatformServices& platform() { return *platform_; }
    TestAdService& ads() { return *ads_; }
    bool quitRequested() const { return quit_; }
    // The bytes of the font texts are drawn with; empty when the content has none.
    std::string font() const { return readFont(*options_.files, options_.contentDirs); }
    const std::string& lastError() const { return loadError_; }

    // Debug-log lines and platform events since the last take.
    std::vector<std::string> takeLog();
    nlohmann::json takeEvents();

private:
    void collectEvents();

    HostOptions options_;
    Engine engine_;
    std::shared_ptr<RecordingPlatformServices> platform_;
    std::shared_ptr<TestAdService> ads_;
    int logListener_ = 0;
    std::vector<std::string> log_;
    nlohmann::json events_ = nlohmann::json::array();
    size_t platformSeen_ = 0, adsSeen_ = 0;
    double lastTimeScale_ = 1;
    bool quit_ = false;
    std::string loadError_;
    std::function<void()> frameStarting_, frameDone_;
};

}  // namespace tn
