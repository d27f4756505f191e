/*
 * Sets up an engine with its systems, services and content, steps it frame by frame and gathers
 * what happened into one JSON list. Scene requests and loads are pushed by callbacks as they come;
 * sounds, platform calls, ad records and time scale changes are polled by collectEvents after each
 * frame and before each take. The constructor only wires things up, so start has to load the
 * content and the first scene before frames are run.
 */
#include "platform/host/game_host.h"

#include "engine/audio/audio_system.h"
#include "engine/content/content_files.h"
#include "engine/content/languages.h"
#include "engine/content/scene_loader.h"
#include "engine/content/sorting_layers_file.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/services/services.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

namespace tn {

GameHost::GameHost(HostOptions options)
    : options_(std::move(options)),
      platform_(std::make_shared<RecordingPlatformServices>()),
      ads_(TestAdService::create()) {
    engine_.random.seed(options_.seed);
    logListener_ = Log::addListener([this](const std::string& line) { log_.push_back(line); });

    // The engine's systems, up before the first scene so each is there from its first frame.
    engine_.system<Input>();
    engine_.system<UiSystem>();
    engine_.system<PhysicsSystem>();
    engine_.system<TweenSystem>();
    engine_.system<RenderSystem>();
    engine_.system<AudioSystem>();
    auto& services = engine_.system<Services>();
    if (!options_.prefsPath.empty())
        services.setPrefs(std::make_unique<Preferences>(options_.prefsPath));
    platform_->setNetworkReachable(!options_.offline);
    // Both clocks count frames, not seconds, so records stamped with them line up with the scene
    // events below.
    platform_->setClock([this] { return int64_t(engine_.time.frameCount); });
    ads_->setClock([this] { return int64_t(engine_.time.frameCount); });
    services.setPlatform(platform_);
    services.setAds(ads_);
    engine_.system<Languages>().setDevicePreferred(options_.languages);
    engine_.system<ContentFiles>().set(options_.files, options_.contentDirs);

    engine_.setSceneFactory(sceneFactory(options_.contentDirs, options_.files));
    // The callbacks capture this host, so it must stay at one address for as long as the engine
    // may call them.
    engine_.onSceneRequested = [this](const std::string& name) {
        events_.push_back({{"frame", engine_.time.frameCount}, {"sceneRequest", name}});
    };
    engine_.onSceneLoaded = [this](const std::string& name) {
        events_.push_back({{"frame", engine_.time.frameCount}, {"sceneLoaded", name}});
    };
    engine_.onLoadError = [this](const std::string& error) {
        // Keeps the latest error only; a later load that succeeds does not clear it.
        loadError_ = error;
        Log::line(error);
    };
}

std::string readFont(const FileSource& files, const std::vector<std::string>& contentDirs) {
    // The first folder with the font wins: with {"test", "game"}, test/fonts/Andika-Regular.ttf is
    // tried before the game's own.
    for (const std::string& dir : contentDirs)
        if (auto font = files.read(dir + "/" + kFontFile)) return std::move(*font);
    return {};
}

GameHost::~GameHost() {
    // The listener writes to log_ through this host, so it is taken off here, before the members
    // are destroyed.
    Log::removeListener(logListener_);
}

bool GameHost::start(std::string& error) {
    if (!loadSortingLayers(options_.contentDirs, *options_.files, error)) return false;
    if (!engine_.system<Languages>().load(*options_.files, options_.contentDirs, error))
        return false;
    if (!engine_.loadSceneNow(options_.scene)) {
        error = engine_.lastLoadError();
        return false;
    }
    collectEvents();
    return true;
}

void GameHost::runFrame(double delta) {
    // The closing hook runs after collectEvents, so it already sees this frame's events and
    // quitRequested.
    if (frameStarting_) frameStarting_();
    engine_.frame(delta);
    collectEvents();
    if (frameDone_) frameDone_();
}

void GameHost::runFrames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
}

void GameHost::collectEvents() {
    auto frame = engine_.time.frameCount;
    for (auto& e : engine_.system<AudioSystem>().takeEvents()) {
        events_.push_back({{"frame", e.frame}, {"sound", e.kind}, {"clip", e.clip}});
        if (e.muted) events_.back()["muted"] = true;
    }

    const auto& platformEvents = platform_->events();
    // The index outlives the call, so each event is reported once: with 3 seen and 5 in the list,
    // only the last two are added.
    for (; platformSeen_ < platformEvents.size(); ++platformSeen_) {
        const auto& e = platformEvents[platformSeen_];
        if (e.kind == RecordingPlatformServices::Event::Kind::OpenUrl) {
            events_.push_back({{"frame", e.frame}, {"url", e.url}});
        } else {
            // Every kind other than OpenUrl counts as a quit, and quit_ stays set from then on.
            events_.push_back({{"frame", e.frame}, {"quit", true}});
            quit_ = true;
        }
    }

    const auto& records = ads_->records();
    if (adsSeen_ > records.size()) adsSeen_ = 0;  // cleared by someone
    for (; adsSeen_ < records.size(); ++adsSeen_) {
        const auto& r = records[adsSeen_];
        nlohmann::json e = {{"frame", r.frame},
                            {"ad", r.action},
                            {"kind", r.kind},
                            {"unit", r.unit},
                            {"keyword", r.keyword},
                            {"extras", r.extras},
                            {"consent", r.consent},
                            {"childDirected", r.childDirected},
                            {"maxContentRating", r.maxContentRating}};
        events_.push_back(std::move(e));
    }

    // Compares with the last value seen, 1 at first. A change that is undone before the next
    // collection leaves no event.
    if (engine_.time.timeScale != lastTimeScale_) {
        lastTimeScale_ = engine_.time.timeScale;
        events_.push_back({{"frame", frame}, {"timeScale", lastTimeScale_}});
    }
}

std::vector<std::string> GameHost::takeLog() {
    return std::exchange(log_, {});
}

nlohmann::json GameHost::takeEvents() {
    // Picks up what happened since the last frame ended, so a take between frames misses nothing.
    collectEvents();
    // Leaves an array rather than null, so a take with nothing to report gives [].
    return std::exchange(events_, nlohmann::json::array());
}

}  // namespace tn
