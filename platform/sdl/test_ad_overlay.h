#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/services/test_ad_service.h"
#include "platform/sdl/text_cache.h"

namespace tn {

// Shows in the window what the built-in test ad service serves: a labelled banner along the
// top, a full-screen interstitial with a close button that appears after a few seconds, and a
// rewarded video that counts down to its reward (closing it early earns nothing). While a
// full-screen ad is up it takes every touch, click and key, so none reaches the game; the back
// key closes it once its close button shows, as on a phone.
class TestAdOverlay {
public:
    static constexpr Uint32 kCloseAfterMs = 3000;  // the interstitial's close button
    // The top of the game view that a banner may cover; scenes that show the banner keep
    // their controls and texts below it (the top 100 of the canvas's 800 units).
    static constexpr float kBannerStripShare = 0.125f;
    static constexpr int kRewardedSeconds = 5;

    TestAdOverlay(TestAdService& ads, SDL_Window* window, SDL_Renderer* renderer, TextCache& texts,
                  Uint32 closeAfterMs = kCloseAfterMs);

    // True when the event belongs to the ad on screen and must not reach the game.
    bool handle(const SDL_Event& e);
    // Drawn over the game's frame, before it is presented.
    void draw();
    // What draw() would show, in a few words: when it is unchanged, so is the ad's picture.
    std::string state();
    // Whether a full-screen ad hides the game.
    bool coversGame() const { return ads_.showing().has_value(); }

private:
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
        bool contains(float px, float py) const {
            return px >= x && px <= x + w && py >= y && py <= y + h;
        }
    };

    // Window-coordinate layout, from the window's current size.
    Box banner() const;
    Box closeButton() const;
    bool closable();
    // Notes when a full-screen ad appears: its close button shows a while later.
    void follow();
    void press(float x, float y);
    void fill(const Box& box, SDL_Color color);
    void label(const std::string& text, const Box& box, int pointSize, SDL_Color color);
    float windowWidth() const;
    float windowHeight() const;
    // Output pixels per window unit (above 1 on high-density screens).
    float pixelScale() const;

    TestAdService& ads_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    TextCache& texts_;
    // The full-screen ad being followed, and when it appeared.
    std::string shownUnit_;
    bool following_ = false;
    Uint32 shownAt_ = 0;
    Uint32 closeAfterMs_;
};

}  // namespace tn
