#include "tests/monkey/tapper.h"

#include <random>

#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "frontend/rate_us_script.h"
#include "platform/host/game_host.h"
#include "shell/game_state.h"
#include "shell/parental_gate.h"

namespace tn::monkey {
namespace {

// A rate-us pop-up that waits for a room's first step comes up at once: random taps never clean
// a room, and the pop-up is what a child would reach there.
void bringRateUs(Engine& engine) {
    for (Object* root : engine.roots())
        for (RateUsScript* rateUs : root->getInChildren<RateUsScript>(true))
            if (rateUs->showAfter) rateUs->showRateUsPopUp();
}

}  // namespace

TapperResult tapAtRandom(const std::string& scene, uint64_t seed, double seconds,
                         const std::vector<std::string>& contentDirs) {
    TapperResult result;
    HostOptions options;
    options.scene = scene;
    options.seed = seed;
    options.contentDirs = contentDirs;
    GameHost host(options);
    if (!host.start(result.error)) return result;
    Engine& engine = host.engine();
    bringRateUs(engine);
    std::mt19937_64 rng(seed * 7919 + std::hash<std::string>{}(scene));
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    auto frames = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    bool wasOpen = false;
    int wrongBefore = 0;
    size_t eventsSeen = 0;
    // One frame, and what it showed: the check opening, an answer confirmed, a link, a scene left.
    auto step = [&] {
        host.runFrame();
        ++result.frames;
        const ParentalGate* gate = ParentalGate::find(engine);
        const bool open = gate && gate->isOpen();
        if (open && !wasOpen) ++result.checksOpened;
        wasOpen = open;
        const int wrong = engine.system<GameState>().parentalCheck.wrongAnswers;
        if (wrong > wrongBefore) result.answers += wrong - wrongBefore;
        wrongBefore = wrong;
        const auto& events = host.platform().events();
        for (; eventsSeen < events.size(); ++eventsSeen)
            if (events[eventsSeen].kind == RecordingPlatformServices::Event::Kind::OpenUrl)
                result.links.push_back(events[eventsSeen].url);
        if (engine.activeSceneName() != scene && engine.loadSceneNow(scene)) {
            ++result.returns;
            bringRateUs(engine);
        }
        if (result.frames % 600 == 0) {  // what the host keeps for a driver to read
            host.takeLog();
            host.takeEvents();
        }
    };

    const long last = static_cast<long>(seconds * 60);
    Input& input = engine.system<Input>();
    while (result.frames < last) {
        const Vec2 size = engine.system<RenderSystem>().viewSize();
        const Vec2 at{float(uniform(0, size.x)), float(uniform(0, size.y))};
        input.setFinger(0, Phase::Down, at);
        step();
        for (int held = frames(0, 8); held > 0; --held) {
            input.setFinger(0, Phase::Move, at);
            step();
        }
        input.setFinger(0, Phase::Up, at);
        step();
        ++result.taps;
        for (int idle = frames(0, 20); idle > 0; --idle) step();
    }
    return result;
}

}  // namespace tn::monkey
