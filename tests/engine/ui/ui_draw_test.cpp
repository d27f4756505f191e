/*
 * Builds small canvases, runs a frame and reads back the UI part of the renderer's draw list,
 * checking which elements get in, in what order and with what colour and rectangle. A separate
 * test covers the limits of an image's fill amount.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tn {
namespace {

using UiDraw = UiFixture;

TEST_F(UiDraw, LiveImagesAndTextsInHierarchyOrder) {
    Object& panel = element("panel", {0, 0}, {400, 300});
    panel.get<Image>()->setColor({1, 0, 0, 1});
    Object& bar = element("bar", {0, -100}, {200, 20}, &panel);
    bar.get<Image>()->setFillAmount(0.25f);
    auto& label = engine.createObject("label", &panel).add<Text>();
    label.object().add<UiRect>();
    label.setText("Loading: 25%");
    label.setAlignment(TextAlignment::Left);
    element("hidden", {0, 0}, {10, 10}, &panel).setActive(false);
    element("off", {0, 0}, {10, 10}).get<Image>()->setEnabled(false);
    Button& ok = button("ok", {300, 0});
    ok.setInteractable(false);
    ok.object().get<Image>()->setColor({1, 1, 1, 1});
    // It has a rectangle and an image but no canvas above it, so it must add no entry.
    engine.createObject("outside the canvas").add<UiRect>().object().add<Image>();

    frames(1);
    const auto& ui = engine.system<RenderSystem>().lastDrawList().ui;
    // Left are the panel, its bar, its label and the button, parents before children. The panel's
    // left edge is 600 - 200 = 400, and the bar's lower edge is 400 - 100 - 10 = 290.
    ASSERT_EQ(ui.size(), 4u);
    EXPECT_EQ(ui[0].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(ui[0].rect.x, 400);
    EXPECT_FLOAT_EQ(ui[0].rect.w, 400);
    EXPECT_FLOAT_EQ(ui[1].fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(ui[1].rect.y, 290);
    EXPECT_EQ(ui[2].kind, UiKind::Text);
    EXPECT_EQ(ui[2].text, "Loading: 25%");
    EXPECT_EQ(ui[2].alignment, TextAlignment::Left);
    EXPECT_EQ(ui[3].color, ok.disabledTint());  // white image tinted

    ok.setInteractable(true);
    frames(1);
    EXPECT_EQ(engine.system<RenderSystem>().lastDrawList().ui[3].color, (Color{1, 1, 1, 1}));
}

TEST(ImageFill, ClampedToItsRange) {
    Image img;
    // NaN fails every ordered comparison, so a plain clamp would let it through; it has to end as
    // 0.
    const std::pair<float, float> cases[] = {
        {0.4f, 0.4f}, {1.7f, 1.0f}, {-2.0f, 0.0f}, {NAN, 0.0f}};
    for (auto [given, kept] : cases) {
        img.setFillAmount(given);
        EXPECT_FLOAT_EQ(img.fillAmount(), kept) << given;
    }
}

}  // namespace
}  // namespace tn
