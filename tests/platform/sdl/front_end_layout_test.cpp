// The front end's scenes as the game ships them, measured with the game's font: every text fits
// its box at its own size, lies inside the picture it is written on and overlaps no other text
// of its pop-up, and nothing a finger or eye needs sits in the strip the banner advert covers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/ads_script.h"
#include "engine/content/languages.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "frontend/parents_corner.h"
#include "frontend/rate_us_script.h"
#include "frontend/scrolling_text.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/test_ad_overlay.h"
#include "platform/sdl/text_cache.h"
#include "rooms/core/leave_room_question.h"
#include "shell/parental_gate.h"
#include "shell/pref_keys.h"
#include "tests/support/hosted_game.h"

namespace tn {
namespace {

constexpr float kStripBottom = kCanvasSize.y * (1 - TestAdOverlay::kBannerStripShare);
constexpr float kBorder = 0.05f;   // the rim of a panel or button picture, of its size
constexpr float kSmallest = 0.6f;  // the smallest share of its size a text is drawn at
// The front end's pop-up panel, and the top of the light band along the bottom of its field, as
// a share of its height from its bottom edge.
constexpr const char* kPanelPicture = "/art/menu/panel.svg";
constexpr float kPanelBandTop = (440.0f - 372) / 440;
// The heading ribbon's words go on its band, not on its tails: the band's share of the picture,
// from its left and bottom edges.
constexpr const char* kRibbonPicture = "/art/menu/ribbon.svg";
constexpr Bounds kRibbonBand{{50.0f / 440, (110.0f - 88) / 110},
                             {390.0f / 440, (110.0f - 10) / 110}};

// Texts measured at canvas scale (one pixel a canvas unit, as in a 1200 x 800 window).
class Measurer {
public:
    Measurer() : libraries_(0) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        texts_ = std::make_unique<TextCache>(renderer_, font_);
    }
    ~Measurer() {
        texts_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    bool ready() const { return libraries_.ok() && renderer_ && !font_.empty(); }
    TextCache& texts() { return *texts_; }

private:
    SdlLibraries libraries_;
    const std::string font_ = readFont(*diskFiles(), {TN_CONTENT_DIR});
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextCache> texts_;
};

struct Placed {
    std::string path;
    Bounds box;  // the text's own rectangle
    Bounds ink;  // where its lines are drawn, centred in the box
    std::string group;
};

bool overlap(const Bounds& a, const Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool inside(const Bounds& in, const Bounds& out) {
    return in.min.x >= out.min.x - 0.5f && in.max.x <= out.max.x + 0.5f &&
           in.min.y >= out.min.y - 0.5f && in.max.y <= out.max.y + 0.5f;
}
Bounds inset(const Bounds& b, float share) {
    Vec2 d{b.size().x * share, b.size().y * share};
    return {b.min + d, b.max - d};
}
// Where words go on a picture: on the band of a ribbon, on the whole of any other.
Bounds writingArea(const Image& image, const Bounds& picture) {
    if (!image.sprite() || !image.sprite()->file.ends_with(kRibbonPicture)) return picture;
    const Vec2 size = picture.size();
    return {
        {picture.min.x + size.x * kRibbonBand.min.x, picture.min.y + size.y * kRibbonBand.min.y},
        {picture.min.x + size.x * kRibbonBand.max.x, picture.min.y + size.y * kRibbonBand.max.y}};
}

class FrontEndLayout : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m.ready()) GTEST_SKIP() << "no SDL or no Andika font";
    }

    // Every object of the scene (or of `within` only), shown or not.
    static void each(GameHost& host, const std::function<void(Object&)>& f,
                     Object* within = nullptr) {
        if (within) return within->visit([&](Object& o) { f(o); });
        for (Object* root : host.engine().roots()) root->visit([&](Object& o) { f(o); });
    }
    // The pop-up (or control) an object belongs to: its ancestor just under the canvas.
    static std::string group(Object& o) {
        Object* g = &o;
        while (g->parent() && !g->parent()->get<Canvas>()) g = g->parent();
        return g->path();
    }

    // Where the text's lines lie: at its own size, or as drawn (made smaller to fit its box).
    Placed place(Object& o, const Text& t, bool asDrawn = false) {
        Bounds box = o.get<UiRect>()->rectInCanvas();
        const int width = static_cast<int>(box.size().x);
        TextCache::Size s = m.texts().measure(t.text(), static_cast<int>(t.fontSize()), width);
        if (asDrawn) {
            TextCache::Texture drawn =
                m.texts().fit(t.text(), static_cast<int>(t.fontSize()), width,
                              static_cast<int>(box.size().y), t.alignment());
            s = {drawn.width, drawn.height};
        }
        Vec2 c = (box.min + box.max) * 0.5f;
        Vec2 half{s.width / 2.0f, s.height / 2.0f};
        return {o.path(), box, {c - half, c + half}, group(o)};
    }

    // The checks for one moment of a scene, on the texts shown then: at their own size, or as
    // drawn, made smaller where a language's words are longer, but never below kSmallest of it.
    // `within`: only what is under that object; `banner`: the scene shows the banner advert (the
    // rooms hide it).
    void check(GameHost& host, const std::string& moment, bool asDrawn = false,
               Object* within = nullptr, bool banner = true) {
        SCOPED_TRACE(moment);
        std::vector<Placed> placed;
        each(
            host,
            [&](Object& o) {
                const Text* t = o.get<Text>();
                if (!t || t->text().empty() || !o.get<UiRect>() || !o.activeInHierarchy()) return;
                Placed p = place(o, *t, asDrawn);
                SCOPED_TRACE(p.path + " '" + t->text() + "'");
                if (asDrawn) {
                    const int smallest = static_cast<int>(t->fontSize() * kSmallest);
                    TextCache::Size s =
                        m.texts().measure(t->text(), smallest, static_cast<int>(p.box.size().x));
                    EXPECT_TRUE(s.width <= p.box.size().x && s.height <= p.box.size().y)
                        << "does not fit even at " << smallest << " of " << t->fontSize();
                }
                EXPECT_TRUE(inside(p.ink, p.box))
                    << "lines of " << p.ink.size().x << " x " << p.ink.size().y
                    << " leave the box of " << p.box.size().x << " x " << p.box.size().y;
                for (Object* a = o.parent(); a && !a->get<Canvas>(); a = a->parent()) {
                    if (!a->get<Image>() || !a->get<UiRect>()) continue;
                    const Bounds picture = inset(
                        writingArea(*a->get<Image>(), a->get<UiRect>()->rectInCanvas()), kBorder);
                    EXPECT_TRUE(inside(p.ink, picture))
                        << "lines of " << p.ink.size().x << " x " << p.ink.size().y
                        << " leave the picture " << a->path() << " of " << picture.size().x << " x "
                        << picture.size().y << " inside its rim";
                    break;
                }
                if (banner) {
                    EXPECT_LE(p.box.max.y, kStripBottom) << "in the banner's strip";
                }
                placed.push_back(p);
            },
            within);
        for (size_t i = 0; i < placed.size(); ++i) {
            for (size_t j = i + 1; j < placed.size(); ++j) {
                if (placed[i].group != placed[j].group) continue;
                EXPECT_FALSE(overlap(placed[i].ink, placed[j].ink))
                    << placed[i].path << " and " << placed[j].path;
            }
        }
        // A text stays off every button of its pop-up but its own: a label touching the next
        // control reads as that control's.
        each(
            host,
            [&](Object& o) {
                if (!o.get<Button>() || !o.get<UiRect>() || !o.activeInHierarchy()) return;
                const Bounds rect = o.get<UiRect>()->rectInCanvas();
                for (const Placed& p : placed) {
                    const bool own = p.path.starts_with(o.path() + "/");
                    if (own || p.group != group(o)) continue;
                    EXPECT_FALSE(overlap(p.ink, rect)) << p.path << " on the button " << o.path();
                }
            },
            within);
        each(
            host,
            [&](Object& o) {
                if (!o.get<Button>() || !o.get<UiRect>()) return;
                const Bounds rect = o.get<UiRect>()->rectInCanvas();
                if (banner) {
                    EXPECT_LE(rect.max.y, kStripBottom) << o.path() << " in the banner's strip";
                }
                // A button on the pop-up panel stands clear of the light band along its bottom.
                const Object* on = o.parent();
                const Image* panel = on ? on->get<Image>() : nullptr;
                if (!o.activeInHierarchy() || !panel || !panel->sprite() || !on->get<UiRect>() ||
                    !panel->sprite()->file.ends_with(kPanelPicture))
                    return;
                const Bounds field = on->get<UiRect>()->rectInCanvas();
                EXPECT_GE(rect.min.y, field.min.y + field.size().y * kPanelBandTop)
                    << o.path() << " lies on its panel's bottom band";
            },
            within);
    }

    Measurer m;
};

TEST_F(FrontEndLayout, MainMenuAndEveryPopUp) {
    test::HostedGame game("1. MainMenu Scene");
    game.prefs().setInt(prefkeys::kConsent, 1);
    game.start();
    game.host.runFrames(300);  // the title has dropped onto its plate
    auto click = [&](const std::string& path) {
        Button* button = game.find(path).get<Button>();
        ASSERT_NE(button, nullptr) << path;
        button->invokeClick();
        game.host.runFrames(40);
    };
    check(game.host, "menu");
    click("UI/privacyButton");
    check(game.host, "privacy panel");
    click("UI/PrivacyPolicy/panel/close");
    click("UI/exitButton");
    check(game.host, "exit question");
    click("UI/ExitPopUp/popUp/panel/no");
    click("UI/rateButton");
    check(game.host, "rate us");
    click("UI/RateUs/popUp/panel/rate");
    check(game.host, "grown-ups' check");
    auto& gate = *game.find("UI/ParentalGate").get<ParentalGate>();
    std::string wrong = gate.rightAnswer();
    wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
    auto key = [&](char d) {
        click("UI/ParentalGate/panel/frame/pad/keys/key#" + std::to_string(d == '0' ? 9 : d - '1'));
    };
    for (size_t i = 0; i + 1 < wrong.size(); ++i) key(wrong[i]);
    check(game.host, "grown-ups' check, half typed");
    key(wrong.back());
    click("UI/ParentalGate/panel/frame/pad/keys/confirm");
    check(game.host, "grown-ups' check, a wrong answer");
    click("UI/ParentalGate/panel/frame/close");
    click("UI/RateUs/popUp/panel/later");
    game.find("Ads").get<AdsScript>()->privacyPolicyButtonPressed();
    game.host.runFrame();
    check(game.host, "consent");

    // The grown-ups' check with its questions, the longest ones included.
    game.state().parentalCheck = {};
    Object& question = game.find("UI/ParentalGate/panel/frame/pad/question");
    for (int i = 0; i < 200; ++i) {
        gate.openAfterCheck("https://example.org");
        Placed p = place(question, *question.get<Text>());
        ASSERT_TRUE(inside(p.ink, p.box)) << question.get<Text>()->text();
        gate.cancel();
    }
}

TEST_F(FrontEndLayout, SelectionAndLoadingScreens) {
    test::HostedGame selection("2. Selection Scene");
    selection.start();
    selection.host.runFrames(120);  // the strip has come to rest
    check(selection.host, "selection");

    test::HostedGame loading("LoadingScene");
    loading.state().flags.showAds = true;  // the notice shows
    loading.start();
    loading.host.runFrames(30);  // half-way, the scene wanted next not yet loaded
    ASSERT_TRUE(loading.find("UI/adsText").activeInHierarchy());
    check(loading.host, "loading");
}

// Every pop-up a grown-up reads, in every language: each text, as drawn, inside its box and its
// picture, apart from the others, and no smaller than kSmallest of its size.
TEST_F(FrontEndLayout, EveryPopUpInEveryLanguage) {
    // How a pop-up comes up: shown as it is, or by what a grown-up does first.
    using Open = std::function<void(test::HostedGame&)>;
    struct Shown {
        const char* path;
        Open open;  // none: the object is shown
    };
    struct PopUp {
        const char* scene;
        std::vector<Shown> shown;  // shown in turn, each checked on its own
    };
    auto gate = [](test::HostedGame& g) -> ParentalGate& {
        return *g.find("UI/ParentalGate").get<ParentalGate>();
    };
    auto askCheck = [&](test::HostedGame& g) { gate(g).passThen({}); };
    auto restCheck = [&](test::HostedGame& g) {
        g.state().parentalCheck = {};
        gate(g).passThen({});
        const std::string right = gate(g).rightAnswer();
        for (char d : right) gate(g).digit(d == '9' ? 0 : d - '0' + 1);
        gate(g).confirm();
    };
    auto corner = [](test::HostedGame& g) -> ParentsCorner& {
        return *g.find("UI/ParentsCorner").get<ParentsCorner>();
    };
    auto openCorner = [&](test::HostedGame& g) {
        g.state().parentalCheck = {};
        corner(g).open();
        for (char d : gate(g).rightAnswer()) gate(g).digit(d - '0');
        gate(g).confirm();
    };
    const PopUp kPopUps[] = {
        {"1. MainMenu Scene",
         {{"UI/PrivacyPolicy", {}},
          {"UI/ConsentPopUp", {}},
          {"UI/RateUs/popUp", {}},
          {"UI/ExitPopUp/popUp", {}},
          {"UI/ParentalGate/panel", askCheck},
          {"UI/ParentalGate/panel", restCheck},
          {"UI/ParentsCorner/panel", openCorner},
          {"UI/ParentsCorner/restartQuestion",
           [&](test::HostedGame& g) {
               openCorner(g);
               corner(g).askRestart();
           }},
          {"UI/ParentsCorner/about",
           [&](test::HostedGame& g) {
               openCorner(g);
               corner(g).openAbout();
           }}}},
        {"5. Kitchen Scene", {{"UI/RateUs/popUp", {}}, {"UI/ParentalGate/panel", askCheck}}},
        {"2. Selection Scene",
         {{"UI/NoInternetPopUp", {}}, {"UI/RewardedVideoNotAvailablePopUp", {}}}},
        {"LoadingScene", {{"UI/adsText", {}}}},
    };
    int languages = 0;
    for (int choice = 1;; ++choice) {
        for (const PopUp& popUp : kPopUps) {
            for (const Shown& s : popUp.shown) {
                test::HostedGame game(popUp.scene);
                game.prefs().setInt(prefkeys::kConsent, 1);
                game.prefs().setInt(Languages::kChoiceKey, choice);
                game.start();
                const std::vector<StringTable>& tables =
                    game.host.engine().system<Languages>().tables();
                ASSERT_FALSE(tables.empty());
                if (choice > static_cast<int>(tables.size())) {
                    EXPECT_EQ(languages, 10);
                    return;
                }
                SCOPED_TRACE(tables[static_cast<size_t>(choice - 1)].code);
                game.host.runFrame();  // each behaviour has started: its pop-up is hidden
                Object& shown = game.find(s.path);
                if (s.open) {
                    s.open(game);
                } else {
                    shown.setActive(true);
                }
                game.host.runFrame();
                ASSERT_TRUE(shown.activeInHierarchy()) << s.path;
                check(game.host, std::string(popUp.scene) + ": " + s.path, true, &shown);
            }
        }
        ++languages;
    }
}

// The about page, every window of its lines as it scrolls: each line fits the page's width at
// the text's own size, so what a grown-up reads is never drawn smaller.
TEST_F(FrontEndLayout, EveryPageOfTheAboutTextFitsAtItsSize) {
    test::HostedGame game("1. MainMenu Scene");
    game.prefs().setInt(prefkeys::kConsent, 1);
    game.start();
    auto& corner = *game.find("UI/ParentsCorner").get<ParentsCorner>();
    auto& gate = *game.find("UI/ParentalGate").get<ParentalGate>();
    corner.open();
    for (char d : gate.rightAnswer()) gate.digit(d - '0');
    gate.confirm();
    corner.openAbout();
    game.host.runFrame();
    Object& page = game.find("UI/ParentsCorner/about/frame/page/text");
    auto& scrolling = *page.get<ScrollingText>();
    ASSERT_GT(scrolling.lineCount(), scrolling.lines);
    for (int first = 0; first <= scrolling.lastFirstLine(); ++first) {
        scrolling.scrollTo(first);
        SCOPED_TRACE(first);
        check(game.host, "about", false, &game.find("UI/ParentsCorner/about"));
    }
}

// The rest when play time is up, over the main menu (whose banner shows), in every language:
// the night with its texts and the grown-up's button, then the grown-up's choice on its own.
TEST_F(FrontEndLayout, TheRestInEveryLanguage) {
    int languages = 0;
    for (int choice = 1;; ++choice) {
        test::HostedGame game("1. MainMenu Scene");
        game.prefs().setInt(prefkeys::kConsent, 1);
        game.prefs().setInt(prefkeys::kPlayTime, 10);
        game.prefs().setInt(prefkeys::kPlayTimeUsed, 600);
        game.prefs().setInt(Languages::kChoiceKey, choice);
        game.start();
        const std::vector<StringTable>& tables = game.host.engine().system<Languages>().tables();
        ASSERT_FALSE(tables.empty());
        if (choice > static_cast<int>(tables.size())) {
            EXPECT_EQ(languages, 10);
            return;
        }
        SCOPED_TRACE(tables[static_cast<size_t>(choice - 1)].code);
        game.host.runFrames(180);
        Object& rest = game.find("UI/restScreen");
        check(game.host, "the rest", true, &rest);
        Object& grownUps = game.find("UI/restScreen/choice");
        grownUps.setActive(true);
        game.host.runFrame();
        check(game.host, "the grown-up's choice", true, &grownUps);
        ++languages;
    }
}

// The pop-ups a room opens over itself: the question before leaving it, and the kitchen's rate-us.
TEST_F(FrontEndLayout, TheRoomsPopUps) {
    for (const char* scene :
         {"3. Lounge Scene", "4. Bedroom Scene", "5. Kitchen Scene", "6. Washroom Scene"}) {
        test::HostedGame room(scene);
        room.start();
        room.host.runFrames(120);
        room.find("UI/LeaveQuestion").get<LeaveRoomQuestion>()->ask();
        room.host.runFrame();
        check(room.host, std::string(scene) + ", leave question", false, nullptr, false);
        room.find("UI/LeaveQuestion").get<LeaveRoomQuestion>()->stay();
        room.host.runFrame();
    }
    test::HostedGame kitchen("5. Kitchen Scene");
    kitchen.start();
    kitchen.find("UI/RateUs").get<RateUsScript>()->showRateUsPopUp();
    kitchen.host.runFrames(40);
    ASSERT_TRUE(kitchen.find("UI/RateUs/popUp").activeInHierarchy());
    check(kitchen.host, "kitchen, rate us", false, nullptr, false);
}

// A text that cannot keep its size in its box is drawn smaller, never outside it.
TEST_F(FrontEndLayout, ATextTooLongForItsBoxIsDrawnSmallerInsideIt) {
    const std::string text = "A rather long line of words for a small box";
    struct Case {
        int width, height;
        bool keepsSize;
    };
    const Case kCases[] = {{2000, 200, true}, {300, 60, false}, {120, 40, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TextCache::Texture t = m.texts().fit(text, 32, c.width, c.height, TextAlignment::Center);
        ASSERT_NE(t.texture, nullptr);
        EXPECT_LE(t.width, c.width);
        EXPECT_LE(t.height, c.height);
        TextCache::Size full = m.texts().measure(text, 32, c.width);
        EXPECT_EQ(t.height == full.height && t.width == full.width, c.keepsSize);
    }
    EXPECT_EQ(m.texts().fit("", 32, 100, 100, TextAlignment::Center).texture, nullptr);
}

// A word too wide for its box is drawn smaller on one line, never cut in two, even in a box tall
// enough for its halves.
TEST_F(FrontEndLayout, AWordTooWideForItsBoxIsDrawnSmallerNotCut) {
    for (const char* word : {"Tamam", "Löschen"}) {
        SCOPED_TRACE(word);
        TextCache::Texture t = m.texts().fit(word, 48, 90, 94, TextAlignment::Center);
        ASSERT_NE(t.texture, nullptr);
        EXPECT_LE(t.width, 90);
        EXPECT_LE(t.height, m.texts().measure(word, 48, 0).height) << "on more than one line";
    }
}

// One font is set to each size in turn: a size asked again measures as it did the first time.
TEST_F(FrontEndLayout, EverySizeOfTheFontMeasuresTheSameInAnyOrder) {
    const std::string text = "Tidy the lounge";
    std::map<int, TextCache::Size> first;
    for (int size : {40, 20, 64, 20, 40, 64}) {
        TextCache::Size s = m.texts().measure(text, size, 0);
        auto [it, added] = first.emplace(size, s);
        EXPECT_EQ(s.width, it->second.width) << size;
        EXPECT_EQ(s.height, it->second.height) << size;
    }
    EXPECT_LT(first[20].width, first[40].width);
    EXPECT_LT(first[40].width, first[64].width);
}

}  // namespace
}  // namespace tn
