#pragma once
// The main menu as the game ships it, played headless, with the process-wide state of the
// front end put back as at program start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "frontend/main_menu_script.h"
#include "frontend/rate_us_script.h"
#include "platform/host/game_host.h"
#include "shell/parental_gate.h"
#include "tests/engine/services/log_capture.h"
#include "tests/support/hosted_game.h"

namespace tn::test {

inline constexpr const char* kMainMenu = "1. MainMenu Scene";

class MainMenuTest : public ::testing::Test, public HostedGame {
protected:
    MainMenuTest() : HostedGame(kMainMenu) {}

    LogCapture log;

    void start() {
        HostedGame::start();
        host.runFrame();
    }
    // A later visit of the menu, as the loading screen would bring it.
    void revisit() {
        ASSERT_TRUE(host.engine().loadSceneNow(kMainMenu));
        host.runFrame();
    }
    void seconds(double s) { host.runFrames(static_cast<int>(s * 60 + 0.5)); }

    bool shown(const std::string& path) { return find(path).activeInHierarchy(); }
    void click(const std::string& path) {
        Button* button = find(path).get<Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->interactable()) << path;
        button->invokeClick();
        host.runFrame();
    }
    double timeScale() { return host.engine().time.timeScale; }
    ParentalGate& gate() { return *find("UI/ParentalGate").get<ParentalGate>(); }

    // The platform events ("url", "quit") since the last call.
    std::vector<std::string> outside() {
        std::vector<std::string> out;
        for (const auto& e : host.takeEvents()) {
            if (e.contains("url")) out.push_back("url " + e["url"].get<std::string>());
            if (e.contains("quit")) out.push_back("quit");
        }
        return out;
    }
};

}  // namespace tn::test
