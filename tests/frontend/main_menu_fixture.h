#pragma once
// The main menu as the game ships it, played headless, with the process-wide state of the
// front end put back as at program start.
#include <gtest/gtest.h>

#include <cmath>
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
    void seconds(double s) { host.runFrames(static_cast<int>(std::lround(s * 60))); }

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
    std::string gatePath(const std::string& rest) { return "UI/ParentalGate/panel/frame/" + rest; }
    // The pad's key of a digit: 1 to 9 in rows, then 0.
    std::string keyPath(char digit) {
        const int k = digit == '0' ? 9 : digit - '1';
        return gatePath("pad/keys/key#" + std::to_string(k));
    }
    // Types `digits` on the pad and confirms, as a finger would.
    void enter(const std::string& digits) {
        for (char d : digits) click(keyPath(d));
        click(gatePath("pad/keys/confirm"));
    }
    // Another answer of the same length: the last digit changed.
    static std::string wrong(std::string answer) {
        answer.back() = static_cast<char>('0' + (answer.back() - '0' + 1) % 10);
        return answer;
    }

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
