#pragma once
// The game headless on one of the small scenes of tests/ads/fixtures, with its preferences,
// recorded ad calls and debug log at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "engine/services/services.h"
#include "platform/headless/game_host.h"
#include "shell/game_manager.h"
#include "tests/engine/services/log_capture.h"

namespace tn::test {

inline HostOptions adsOptions(const std::string& scene, bool offline = false) {
    HostOptions o;
    o.scene = scene;
    o.offline = offline;
    o.contentDirs = {TN_TEST_DIR "/ads/fixtures", TN_CONTENT_DIR};
    return o;
}

class AdsHost {
public:
    explicit AdsHost(const std::string& scene, bool offline = false)
        : host(adsOptions(scene, offline)) {
        GameManager::restoreInitialValues();
    }
    ~AdsHost() { GameManager::restoreInitialValues(); }

    Preferences& prefs() { return host.engine().system<Services>().prefs(); }
    TestAdService& ads() { return host.ads(); }

    void start() {
        std::string error;
        ASSERT_TRUE(host.start(error)) << error;
    }
    Object& find(const char* path) {
        Object* o = host.engine().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const char* path) { return find(path).activeSelf(); }

    std::vector<TestAdService::Record> loads(const std::string& kind = "") {
        std::vector<TestAdService::Record> out;
        for (const auto& r : host.ads().records())
            if (r.action == "load" && (kind.empty() || r.kind == kind)) out.push_back(r);
        return out;
    }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), line));
    }

    LogCapture log;
    GameHost host;
};

}  // namespace tn::test
