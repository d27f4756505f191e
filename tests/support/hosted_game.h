#pragma once
// The game headless inside a test: a test's own scene folder (if any) searched before the
// game's content, the game flags at their first values before and after, objects by path.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/services.h"
#include "platform/headless/game_host.h"
#include "shell/game_manager.h"

namespace tn::test {

class HostedGame {
public:
    explicit HostedGame(const std::string& scene, const std::string& testContent = "",
                        bool offline = false)
        : host(options(scene, testContent, offline)) {
        GameManager::restoreInitialValues();
    }
    ~HostedGame() { GameManager::restoreInitialValues(); }

    // Loads the first scene.
    void start() {
        std::string error;
        ASSERT_TRUE(host.start(error)) << error;
    }
    Object& find(const std::string& path) {
        Object* o = host.engine().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Preferences& prefs() { return host.engine().system<Services>().prefs(); }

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
