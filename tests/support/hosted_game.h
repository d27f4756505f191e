#pragma once
// The game headless inside a test: a test's own scene folder (if any) searched before the
// game's content, objects by path. Each has its own engine, so its game state starts at its
// first values.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/services.h"
#include "platform/host/game_host.h"
#include "shell/game_state.h"
#include "tests/support/object_at.h"

namespace tn::test {

class HostedGame {
public:
    explicit HostedGame(const std::string& scene, const std::string& testContent = "",
                        bool offline = false)
        : host(options(scene, testContent, offline)) {}

    // Loads the first scene.
    void start() {
        std::string error;
        ASSERT_TRUE(host.start(error)) << error;
    }
    // The object at `path`; a missing one ends the test (tests/support/object_at.h).
    Object& find(const std::string& path) { return objectAt(host.engine(), path); }
    Preferences& prefs() { return host.engine().system<Services>().prefs(); }
    GameState& state() { return host.engine().system<GameState>(); }

    GameHost host;

private:
    static HostOptions options(const std::string& scene, const std::string& testContent,
                               bool offline) {
        HostOptions o;
        o.scene = scene;
        o.offline = offline;
        if (!testContent.empty()) o.contentDirs.push_back(testContent);
        o.contentDirs.push_back(TN_CONTENT_DIR);
        return o;
    }
};

}  // namespace tn::test
