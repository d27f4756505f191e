/*
 * Draws the test ads over the game and takes the input that belongs to them, while the ad service
 * itself holds which ad is showing and how long it still runs. The overlay only remembers when the
 * current full-screen ad appeared: follow() notes it, and closable() measures the wait from there,
 * so handle(), state() and draw() each call follow() first. Layout and hit tests are in window
 * units; fill() and label() convert to output pixels at the last moment.
 */
#include "platform/sdl/test_ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/letterbox.h"

namespace tn {
namespace {

constexpr SDL_Color kBannerBack{255, 244, 214, 255};
constexpr SDL_Color kBannerRim{214, 160, 60, 255};
constexpr SDL_Color kInk{60, 44, 40, 255};
constexpr SDL_Color kCurtain{28, 30, 48, 240};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kCloseBack{200, 70, 70, 255};

// Only these types can be withheld from the game. Others, such as window and quit events, pass
// even while a full-screen ad is up.
bool isInput(Uint32 type) {
    switch (type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return true;
        default:
            return false;
    }
}

}  // namespace

TestAdOverlay::TestAdOverlay(TestAdService& ads, SDL_Window* window, SDL_Renderer* renderer,
                             TextCache& texts, Uint32 closeAfterMs)
    : ads_(ads), window_(window), renderer_(renderer), texts_(texts), closeAfterMs_(closeAfterMs) {
    // The interstitial stays until closed; the video plays its seconds at 60 frames a second.
    ads_.setInterstitialFrames(0);
    // 5 seconds make 300 frames.
    ads_.setRewardedFrames(kRewardedSeconds * 60);
}

float TestAdOverlay::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return static_cast<float>(w);
}

float TestAdOverlay::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return static_cast<float>(h);
}

float TestAdOverlay::pixelScale() const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Falls back to one pixel per unit when either size is unknown. An 800 unit window with an
    // output 1600 pixels wide gives 2.
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0 || ww <= 0) return 1;
    return static_cast<float>(pw) / ww;
}

TestAdOverlay::Box TestAdOverlay::banner() const {
    float w = windowWidth();
    // Along the top of the window, never lower than the strip the scenes keep free for it.
    PixelRect view = letterbox(static_cast<int>(w), static_cast<int>(windowHeight()));
    float strip = static_cast<float>(view.y) + static_cast<float>(view.h) * kBannerStripShare;
    // In a 1200 x 800 window the height is 64, well within the strip of 100. In one of 270 x 180
    // the lower limit of 24 would pass the strip of 22.5, so the strip wins.
    float h = std::min(std::clamp(windowHeight() * 0.08f, 24.0f, 90.0f), strip);
    return {0, 0, w, h};
}

TestAdOverlay::Box TestAdOverlay::closeButton() const {
    float side = std::clamp(windowHeight() * 0.09f, 36.0f, 96.0f);
    // The 1.3 leaves a margin of 0.3 sides on the right, equal to the one at the top.
    return {windowWidth() - side * 1.3f, side * 0.3f, side, side};
}

// Needs follow() to have run for the ad now showing, or the wait would be measured from an earlier
// one. The unsigned difference of ticks stays right when the counter wraps round.
bool TestAdOverlay::closable() {
    auto showing = ads_.showing();
    if (!showing) return false;
    // A video may be left at once (without its reward); an interstitial after a short wait.
    return showing->kind == AdKind::Rewarded || SDL_GetTicks() - shownAt_ >= closeAfterMs_;
}

bool TestAdOverlay::handle(const SDL_Event& e) {
    if (!isInput(e.type)) return false;
    if (!ads_.showing()) {
        // A banner takes the presses that land on it, as a real one would.
        if (!ads_.bannerVisible()) return false;
        // Only presses and releases are tested against the banner; movement, wheel and keys still
        // reach the game.
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
            return banner().contains(static_cast<float>(e.button.x),
                                     static_cast<float>(e.button.y));
        // SDL gives finger positions as shares of the window from 0 to 1, so they are scaled to
        // window units first.
        if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP)
            return banner().contains(e.tfinger.x * windowWidth(), e.tfinger.y * windowHeight());
        return false;
    }
    // An ad may have appeared since the last draw. Its start is noted before any closable() below.
    follow();
    // SDL can also report a touch as a mouse event. That copy is skipped, since the finger event
    // below already handles the tap and a second press could hit the next ad. Closing waits for
    // the release, because after closing on the press the release would go to the game.
    if (e.type == SDL_MOUSEBUTTONUP && e.button.which != SDL_TOUCH_MOUSEID)
        press(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    // Key repeats are ignored, so a key held down since before the ad does not close it.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && closable() &&
        (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
         e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
        ads_.closeShowing();
    if (e.type == SDL_FINGERUP) press(e.tfinger.x * windowWidth(), e.tfinger.y * windowHeight());
    // Input is taken whether or not it did something, so a tap beside the button is lost to the
    // game too.
    return true;
}

void TestAdOverlay::press(float x, float y) {
    if (closable() && closeButton().contains(x, y)) ads_.closeShowing();
}

void TestAdOverlay::follow() {
    auto showing = ads_.showing();
    if (!showing) {
        // Forgetting the ad here makes the wait start afresh when the same unit is shown again
        // later.
        following_ = false;
    } else if (!following_ || showing->unit != shownUnit_) {
        following_ = true;
        shownUnit_ = showing->unit;
        shownAt_ = SDL_GetTicks();
    }
}

std::string TestAdOverlay::state() {
    follow();
    auto showing = ads_.showing();
    if (!showing) return ads_.bannerVisible() ? "banner" : "";
    // Frames are rounded up to seconds: 61 left reads 2, 60 reads 1, and a negative count reads 0.
    // The text thus changes once a second, not every frame.
    int left = showing->framesLeft < 0 ? 0 : (showing->framesLeft + 59) / 60;
    return (showing->kind == AdKind::Rewarded ? "rewarded " + std::to_string(left)
                                              : "interstitial") +
           (closable() ? " closable" : "");
}

void TestAdOverlay::draw() {
    follow();
    auto showing = ads_.showing();

    if (!showing) {
        if (!ads_.bannerVisible()) return;
        Box b = banner();
        fill(b, kBannerRim);
        // Drawn inside the rim's box, leaving a border 3 units wide.
        fill({b.x + 3, b.y + 3, b.w - 6, b.h - 6}, kBannerBack);
        label("Test ad", b, static_cast<int>(b.h * 0.45f), kInk);
        return;
    }

    Box screen{0, 0, windowWidth(), windowHeight()};
    // The curtain goes first. It is slightly see-through, so the game stays faintly visible behind
    // the texts.
    fill(screen, kCurtain);
    int big = static_cast<int>(std::clamp(screen.h * 0.07f, 18.0f, 64.0f));
    Box title{0, screen.h * 0.3f, screen.w, screen.h * 0.15f};
    Box note{0, screen.h * 0.5f, screen.w, screen.h * 0.1f};
    if (showing->kind == AdKind::Rewarded) {
        label("Test ad: rewarded video", title, big, kWhite);
        int left = showing->framesLeft < 0 ? 0 : (showing->framesLeft + 59) / 60;
        label("Reward in " + std::to_string(left) + " s", note, big * 2 / 3, kWhite);
    } else {
        label("Test ad: interstitial", title, big, kWhite);
    }
    if (closable()) {
        Box c = closeButton();
        fill(c, kCloseBack);
        label("X", c, static_cast<int>(c.h * 0.6f), kWhite);
    }
}

void TestAdOverlay::fill(const Box& box, SDL_Color color) {
    const float scale = pixelScale();
    SDL_FRect r{box.x * scale, box.y * scale, box.w * scale, box.h * scale};
    // Blending is set on each call, because the renderer's mode may have been left otherwise and
    // the curtain's alpha would then be lost.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void TestAdOverlay::label(const std::string& text, const Box& box, int pointSize, SDL_Color color) {
    const float scale = pixelScale();
    // The size is scaled to output pixels, so letters are rasterised at full sharpness, and kept
    // at 1 or more because the cache returns nothing for 0. The wrap width of 0 breaks lines only
    // at newlines.
    auto t = texts_.get(text, std::max(1, static_cast<int>(std::lround(pointSize * scale))), 0,
                        TextAlignment::Center);
    if (!t.texture) return;
    // Only the box is scaled; the texture's size is in output pixels already.
    SDL_FRect r{(box.x + box.w / 2) * scale - t.width / 2.0f,
                (box.y + box.h / 2) * scale - t.height / 2.0f, static_cast<float>(t.width),
                static_cast<float>(t.height)};
    SDL_SetTextureColorMod(t.texture, color.r, color.g, color.b);
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &r);
    // The texture is the cache's and shared by everyone who asks for the same text, so its tint is
    // put back to white.
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
}

}  // namespace tn
