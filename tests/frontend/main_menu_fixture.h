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
#include "frontend/parental_gate.h"
#include "frontend/rate_us_script.h"
#include "platform/headless/game_host.h"
#include "shell/game_manager.h"
#include "tests/engine/services/log_capture.h"

namespace tn::test {

inline constexpr const char* kMainMenu = "1. MainMenu Scene";

class MainMenuTest : public ::testing::Test {
protected:
    MainMenuTest() { resetGlobals(); }
    ~MainMenuTest() override { resetGlobals(); }

    static void resetGlobals() {
        GameManager::restoreInitialValues();
        RateUsScript::iterationCounter = 0;
    }
    static HostOptions options() {
        HostOptions o;
        o.scene = kMainMenu;
        o.contentDirs = {TN_CONTENT_DIR};
        return o;
    }

    LogCapture log;
    GameHost host{options()};

    Preferences& prefs() { return Services::get().prefs(); }
    void start() {
        std::string error;
        ASSERT_TRUE(host.start(error)) << error;
        host.runFrame();
    }
    // A later visit of the menu, as the loading screen would bring it.
    void revisit() {
        ASSERT_TRUE(host.engine().loadSceneNow(kMainMenu));
        host.runFrame();
    }
    void seconds(double s) { host.runFrames(static_cast<int>(s * 60 + 0.5)); }

    Object& find(const std::string& path) {
        Object* o = host.engine().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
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
