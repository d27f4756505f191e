/*
 * Checks which language table is in force and how Text components follow it. A test loads tables
 * through the fixture's load() or a scene, steers the choice by the device's list or by the
 * preference under kChoiceKey, then reads back the code or the texts. The preferences are reached
 * through Services rather than the fixture, so a test that sets a choice touches state outside its
 * own members.
 */
#include "engine/content/languages.h"

#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "engine/services/services.h"
#include "tests/support/object_at.h"

namespace tn {
namespace {

const std::string kFixtures = std::string(TN_TEST_DIR) + "/engine/content/fixtures";

class LanguagesTest : public ::testing::Test {
protected:
    void load(const std::string& dir) {
        std::string error;
        ASSERT_TRUE(languages.load(*diskFiles(), {dir}, error)) << error;
    }
    std::string inForce() const { return languages.current()->code; }

    // Must stay above languages: members are built in this order, and that reference is taken from
    // the engine.
    Engine engine;
    Languages& languages = engine.system<Languages>();
};

// The first of the device's languages that has a table, by language and region or by language
// alone; English when none has.
TEST_F(LanguagesTest, TheDevicesFirstLanguageWithATableIsShown) {
    load(TN_CONTENT_DIR);
    struct Case {
        std::vector<std::string> device;
        const char* shown;
    };
    // "pt_BR" and "PT-br" show that separator and letter case do not count. In {"ja", "fr-CA",
    // "de"}, ja has no table and fr-CA matches by language alone, so fr wins before de is tried.
    const Case kCases[] = {
        {{}, "en"},
        {{"de-DE"}, "de"},
        {{"de"}, "de"},
        {{"pt_BR"}, "pt-BR"},
        {{"PT-br"}, "pt-BR"},
        {{"pt-PT"}, "pt-BR"},
        {{"ja", "fr-CA", "de"}, "fr"},
        {{"ja", "zh-Hans"}, "en"},
        {{"ru-RU", "en-US"}, "ru"},
        {{"id"}, "id"},
    };
    for (const Case& c : kCases) {
        languages.setDevicePreferred(c.device);
        EXPECT_EQ(inForce(), c.shown) << (c.device.empty() ? "none" : c.device.front());
    }
}

// The preference key chooses by place in the list; 0, absent or out of range: as the device.
TEST_F(LanguagesTest, TheChosenLanguageWinsOverTheDevices) {
    load(TN_CONTENT_DIR);
    languages.setDevicePreferred({"it-IT"});
    Preferences& prefs = Services::get().prefs();
    struct Case {
        int chosen;
        const char* shown;
    };
    // Places count from 1: 1 is en, 5 is de, 10 is id. 0, 11 and -3 choose nothing, so it-IT on
    // the device gives it.
    for (const Case& c : {Case{5, "de"}, Case{1, "en"}, Case{10, "id"}, Case{0, "it"},
                          Case{11, "it"}, Case{-3, "it"}}) {
        prefs.setInt(Languages::kChoiceKey, c.chosen);
        languages.refresh();
        EXPECT_EQ(inForce(), c.shown) << c.chosen;
    }
    prefs.deleteKey(Languages::kChoiceKey);
    languages.refresh();
    EXPECT_EQ(inForce(), "it");
    EXPECT_EQ(languages.number(47), "quarantasette");
    EXPECT_EQ(languages.text("exit.title"), "Uscire dal gioco?");
    // A key without a text comes back as itself.
    EXPECT_EQ(languages.text("no.such.key"), "no.such.key");
}

// A keyed text follows the language as soon as the key is written; a text set in code stays.
TEST_F(LanguagesTest, KeyedTextsFollowAChangeOfLanguageInTheNextFrame) {
    engine.setSceneFactory(sceneFactory({kFixtures}));
    ASSERT_TRUE(engine.loadSceneNow("Keyed Room")) << engine.lastLoadError();
    Text& greeting = *test::objectAt(engine, "UI/greeting").get<Text>();
    Text& own = *test::objectAt(engine, "UI/own").get<Text>();
    EXPECT_EQ(greeting.text(), "Hello");
    EXPECT_EQ(greeting.key(), "greeting");

    Services::get().prefs().setInt(Languages::kChoiceKey, 2);
    engine.frame(1.0 / 60);
    EXPECT_EQ(greeting.text(), "Hallo");
    EXPECT_EQ(own.text(), "12");

    // setText drops the key, so the change of language below has nothing to look up.
    greeting.setText("written by code");
    Services::get().prefs().setInt(Languages::kChoiceKey, 1);
    engine.frame(1.0 / 60);
    EXPECT_EQ(greeting.text(), "written by code");
    EXPECT_EQ(greeting.key(), "");

    languages.show(greeting, "farewell");
    EXPECT_EQ(greeting.text(), "Goodbye");
    Services::get().prefs().setInt(Languages::kChoiceKey, 2);
    engine.frame(1.0 / 60);
    EXPECT_EQ(greeting.text(), "Tschüss");
}

}  // namespace
}  // namespace tn
