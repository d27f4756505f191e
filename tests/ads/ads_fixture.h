#pragma once
// The game headless on one of the small scenes of tests/ads/fixtures, with its preferences,
// recorded ad calls and debug log at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "engine/services/services.h"
#include "tests/engine/services/log_capture.h"
#include "tests/support/hosted_game.h"

namespace tn::test {

class AdsHost : public HostedGame {
public:
    explicit AdsHost(const std::string& scene, bool offline = false)
        : HostedGame(scene, TN_TEST_DIR "/ads/fixtures", offline) {}

    TestAdService& ads() { return host.ads(); }
    // The facade of the run; a test that needs one fails without it.
    MobAdsNetwork& facade() {
        auto* facade = dynamic_cast<MobAdsNetwork*>(state().ads.get());
        if (!facade) throw std::runtime_error("no ad facade");
        return *facade;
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
};

}  // namespace tn::test
