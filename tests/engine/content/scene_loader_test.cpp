/*
 * Loads YAML scenes from the fixtures folder, and from files written on the spot, and checks both
 * what is built and what is reported. Helper and Keeper are behaviours registered here so that
 * scene files can name them; Keeper's fields and methods are then read back to see what the loader
 * did. load() takes a scene's name, loadFile() a path, and either gives a scene or null with the
 * reason in the error string. Tests that need clicks or clones hand the scene to the Engine first;
 * the tables further down run one file per wrong value or mistake.
 */
#include "engine/content/scene_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/content/yaml_file.h"
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_bindings.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "tests/engine/render/test_layers.h"

namespace tn {
namespace {

const std::string kFixtures = std::string(TN_TEST_DIR) + "/engine/content/fixtures";

// A behaviour with a field of every kind, and methods to bind.
class Helper : public Behaviour {
    // Has no fields of its own: it is there for Keeper's helper reference to point at, and for the
    // bad files in which an object lacks it.
    TN_BEHAVIOUR_CLASS(Helper)
};
void Helper::describe(ClassBuilder<Helper>&) {}
TN_REGISTER_BEHAVIOUR(Helper);

class Keeper : public Behaviour {
    TN_BEHAVIOUR_CLASS(Keeper)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec3 spot;
    Color tint;
    Ref<Object> target;
    Ref<Helper> helper;
    Ref<SpriteRenderer> renderer;
    SpriteRef picture;
    ClipRef sound;
    std::vector<Ref<Object>> items;
    std::vector<std::string> tasks;

    // Not listed in describe(), so no scene file can set it as a field. It starts at -1 to make a
    // call of nextScene visible, as the button test does with 2.
    int scene = -1;
    // One method without an argument and one with a whole number: the bad files use the pair to
    // provoke "takes no 'arg'" and "takes a whole number".
    void ping() {}
    void nextScene(int k) { scene = k; }
};
// The names given here are the keys a scene file uses, and the ones error messages quote. Renaming
// one breaks the fixtures even where the C++ member keeps its name, and a key outside this list is
// refused, as 'colour' is in the unknown_field case.
void Keeper::describe(ClassBuilder<Keeper>& c) {
    c.field("flag", &Keeper::flag)
        .field("count", &Keeper::count)
        .field("speed", &Keeper::speed)
        .field("label", &Keeper::label)
        .field("spot", &Keeper::spot)
        .field("tint", &Keeper::tint)
        .field("target", &Keeper::target)
        .field("helper", &Keeper::helper)
        .field("renderer", &Keeper::renderer)
        .field("picture", &Keeper::picture)
        .field("sound", &Keeper::sound)
        .field("items", &Keeper::items)
        .field("tasks", &Keeper::tasks)
        .method("ping", &Keeper::ping)
        .method("nextScene", &Keeper::nextScene);
}
TN_REGISTER_BEHAVIOUR(Keeper);

// Positions and angles that went through a rotation carry small rounding errors, so equality would
// be too strict.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

class SceneLoaderTest : public ::testing::Test {
protected:
    // Puts the test's sorting layers in place before a test body loads a scene.
    SceneLoaderTest() { test::useTestLayers(); }
    // The caller owns the scene. A failed load shows up here as a non-empty error but does not
    // stop the test, so tests that read the scene directly check the pointer themselves.
    std::unique_ptr<Scene> loadRoom() {
        std::string error;
        auto scene = loader.load("Test Room", error);
        EXPECT_EQ(error, "");
        return scene;
    }
    // Walks by position: {1, 2} is the third child of the second root. Names would not do, since
    // two children of that root are both called "puddle". At least one index is needed, as the
    // first is read unconditionally.
    Object* find(Scene& s, std::initializer_list<size_t> indices) {
        Object* o = s.roots().at(*indices.begin()).get();
        for (auto it = indices.begin() + 1; it != indices.end(); ++it) o = o->child(*it);
        return o;
    }

    Engine engine;
    SceneLoader loader{kFixtures};
};

TEST_F(SceneLoaderTest, BuildsTheTreeWithTransforms) {
    auto scene = loadRoom();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "Test Room");
    ASSERT_EQ(scene->roots().size(), 5u);
    Object& camera = *scene->roots()[0];
    Object& cleaning = *scene->roots()[1];
    // The templates hang under one inactive object, placed here after the scene's own four roots.
    Object& templates = *scene->roots()[4];

    EXPECT_EQ(camera.name, "Main Camera");
    EXPECT_EQ(camera.tag, "MainCamera");
    EXPECT_TRUE(camera.activeSelf());
    expectNear(camera.localPosition(), {0, 0, -10});
    ASSERT_TRUE(camera.get<Camera>());
    EXPECT_FLOAT_EQ(camera.get<Camera>()->halfHeight(), 3.5f);

    EXPECT_FALSE(cleaning.activeSelf());
    EXPECT_EQ(cleaning.tag, "Untagged");
    expectNear(cleaning.localEulerAngles(), {0, 0, 90});
    expectNear(cleaning.localScale(), {2, 2, 1});
    ASSERT_EQ(cleaning.childCount(), 3u);
    EXPECT_EQ(cleaning.child(1)->name, "puddle");
    EXPECT_EQ(cleaning.child(2)->name, "puddle");
    // (1, 0) turned a quarter, doubled, moved by the parent's (1, 0).
    expectNear(cleaning.child(0)->position(), {1, 2, 0});

    EXPECT_EQ(templates.name, "templates");
    EXPECT_FALSE(templates.activeSelf());
}

TEST_F(SceneLoaderTest, FillsFieldsAndResolvesForwardReferences) {
    auto scene = loadRoom();
    ASSERT_TRUE(scene);
    // The Keeper under test sits on the first root while its targets lie in later ones, so its
    // references name objects further down and have to be resolved once those exist.
    Object* mop = find(*scene, {1, 0});
    Object* puddle1 = find(*scene, {1, 2});
    Object* hurdle = scene->roots()[4]->findChild("hurdle");
    auto* k = scene->roots()[0]->get<Keeper>();
    ASSERT_TRUE(k);

    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, 7);
    EXPECT_FLOAT_EQ(k->speed, 2.5f);
    EXPECT_EQ(k->label, "hello");
    EXPECT_EQ(k->spot, (Vec3{1, 2, 0}));
    // 128 / 255 is about 0.502: a channel is a share of 255, not of 256.
    EXPECT_EQ(k->tint, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(k->target, mop);
    EXPECT_EQ(k->helper, puddle1->get<Helper>());
    EXPECT_EQ(k->renderer, mop->get<SpriteRenderer>());
    ASSERT_EQ(k->items.size(), 3u);
    EXPECT_EQ(k->items[0], find(*scene, {1, 1}));
    EXPECT_EQ(k->items[1], puddle1);
    // items mixes ordinary objects with a template: a reference may reach into the inactive
    // templates too.
    EXPECT_EQ(k->items[2], hurdle);
    EXPECT_EQ(k->tasks, (std::vector<std::string>{"cleaning", "repair", "placing", "minigame"}));

    // Two Keepers in one room: the mop's is switched off, the camera's stays on, so the flag
    // belongs to each component.
    EXPECT_FALSE(mop->get<Keeper>()->enabled());
    EXPECT_TRUE(k->enabled());
}

TEST_F(SceneLoaderTest, SharesAssetsAndReadsTheirFiles) {
    auto scene = loadRoom();
    ASSERT_TRUE(scene);
    Object* mop = find(*scene, {1, 0});
    auto* k = scene->roots()[0]->get<Keeper>();

    ASSERT_TRUE(k->picture);
    EXPECT_EQ(k->picture, mop->get<SpriteRenderer>()->sprite());  // one asset, two users
    EXPECT_EQ(k->picture->name, "mop");
    // The asset keeps the full path, made from the content folder and the file's place in it.
    EXPECT_EQ(k->picture->file, kFixtures + "/art/mop.svg");
    EXPECT_EQ(k->picture->size, (Vec2{1.6f, 2.0f}));
    EXPECT_EQ(k->picture->pivot, (Vec2{0.5f, 0.1f}));
    EXPECT_EQ(mop->get<SpriteRenderer>()->color(), (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(mop->get<SpriteRenderer>()->sortingOrder(), 2);

    ASSERT_TRUE(k->sound);
    EXPECT_NEAR(k->sound->length, 0.1f, 1e-6);  // 4410 samples at 44.1 kHz
    auto* source = find(*scene, {1, 2})->get<AudioSource>();
    ASSERT_TRUE(source);
    // Clips are shared the way sprites are: Keeper and AudioSource hold the same one.
    EXPECT_EQ(source->clip(), k->sound);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FALSE(source->playOnAwake());

    auto* animator = mop->get<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->hasState("idle"));
    EXPECT_EQ(animator->defaultState(), "idle");
}

TEST_F(SceneLoaderTest, BuildsUiAndBindsItsCalls) {
    // Paths such as "UI/next" are looked up in the engine's scene, so the engine must own the room
    // before the first find.
    engine.setScene(loadRoom());
    auto* keeper = engine.find("Main Camera")->get<Keeper>();
    Object* next = engine.find("UI/next");
    ASSERT_TRUE(next);
    auto* rect = next->get<UiRect>();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->anchor(), (Vec2{1, 0}));
    EXPECT_EQ(rect->pivot(), (Vec2{1, 0}));
    EXPECT_EQ(rect->size(), (Vec2{160, 120}));
    EXPECT_NEAR(rect->anchoredPosition().x, -20, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition().y, 20, 1e-3);
    ASSERT_TRUE(next->get<Image>());
    EXPECT_EQ(next->get<Image>()->sprite(), keeper->picture);

    ASSERT_TRUE(next->get<Button>());
    // Runs the binding the file gives: nextScene on the camera's Keeper with the argument 2, which
    // replaces the -1 it started with.
    next->get<Button>()->invokeClick();
    EXPECT_EQ(keeper->scene, 2);

    Object* score = engine.find("UI/score");
    auto* text = score->get<Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "12");
    EXPECT_FLOAT_EQ(text->fontSize(), 48);
    EXPECT_EQ(text->alignment(), TextAlignment::Left);
    auto* trigger = score->get<PointerBindings>();
    ASSERT_TRUE(trigger);
    ASSERT_EQ(trigger->down.size(), 1u);
    EXPECT_EQ(trigger->down[0].target, engine.find("Main Camera"));
    EXPECT_EQ(trigger->down[0].component, "Keeper");
    // ping leaves no trace, so the returned true is the evidence that target, component and method
    // were all found.
    EXPECT_TRUE(trigger->down[0].invoke());
    EXPECT_TRUE(trigger->up.empty());

    // A layer the scene adds sits below the content's own.
    auto* backdrop = engine.find("Backdrop")->get<SpriteRenderer>();
    EXPECT_LT(backdrop->layerIndex(), SortingLayers::index("Default_Layer"));
}

TEST_F(SceneLoaderTest, IncludedTemplatesBringTheirAssets) {
    auto scene = loadRoom();
    ASSERT_TRUE(scene);
    Object& templates = *scene->roots()[4];
    ASSERT_EQ(templates.childCount(), 2u);
    Object* drop = templates.findChild("drop");
    ASSERT_TRUE(drop);
    ASSERT_TRUE(drop->get<SpriteRenderer>());
    // The sprite arrives with the included file, yet its path is built from the content folder
    // like those the scene defines itself.
    EXPECT_EQ(drop->get<SpriteRenderer>()->sprite()->file, kFixtures + "/art/drop.svg");
    ASSERT_TRUE(drop->get<CircleCollider2D>());
    EXPECT_FLOAT_EQ(drop->get<CircleCollider2D>()->radius(), 0.6f);
}

TEST_F(SceneLoaderTest, ClonedTemplatePointsAtItsOwnParts) {
    engine.setScene(loadRoom());
    Object* hurdle = engine.find("templates/hurdle");
    ASSERT_TRUE(hurdle);
    EXPECT_FALSE(hurdle->activeInHierarchy());

    Object& clone = engine.instantiate(*hurdle, Vec3{3, 0, 0});
    // The copy is live at once even though the template it came from is inactive in its place.
    EXPECT_TRUE(clone.activeInHierarchy());
    auto* k = clone.get<Keeper>();
    ASSERT_TRUE(k);
    // References to parts inside the copied tree are redirected to the copy's own parts. Were they
    // left alone, the clone would act on the template's bar.
    EXPECT_EQ(k->target, clone.findChild("bar"));
    ASSERT_EQ(k->items.size(), 2u);
    EXPECT_EQ(k->items[0], clone.findChild("bar"));
    EXPECT_EQ(k->items[1], engine.find("Main Camera"));  // outside the template: kept
    ASSERT_TRUE(clone.findChild("bar")->get<BoxCollider2D>());
    EXPECT_TRUE(clone.findChild("bar")->get<BoxCollider2D>()->isTrigger());
    // The template itself is left as it was.
    EXPECT_EQ(hurdle->get<Keeper>()->target, hurdle->findChild("bar"));
}

TEST_F(SceneLoaderTest, FailedLoadLeavesTheActiveSceneAlone) {
    engine.setSceneFactory(sceneFactory({kFixtures}));
    ASSERT_TRUE(engine.loadSceneNow("Test Room")) << engine.lastLoadError();
    // Kept as a pointer: finding the same address afterwards shows that the room was not rebuilt,
    // which an equal name alone would not.
    Object* camera = engine.find("Main Camera");
    size_t roots = engine.roots().size();

    EXPECT_FALSE(engine.loadSceneNow("Broken Room"));
    EXPECT_EQ(engine.lastLoadError(),
              kFixtures + "/scenes/Broken Room.yaml:5:26: no object at 'nobody'");
    EXPECT_EQ(engine.activeSceneName(), "Test Room");
    EXPECT_EQ(engine.find("Main Camera"), camera);
    EXPECT_EQ(engine.roots().size(), roots);
    engine.frame(1.0 / 60);  // the room still runs
    EXPECT_EQ(engine.find("Main Camera"), camera);
}

TEST_F(SceneLoaderTest, MissingSceneFileIsOneLine) {
    std::string error;
    EXPECT_FALSE(loader.load("Nowhere", error));
    EXPECT_EQ(error, kFixtures + "/scenes/Nowhere.yaml: cannot open the file");
}

// Names the file system cannot take, or that climb out of the scenes folder, are one line and
// never an exception: the game goes on.
TEST_F(SceneLoaderTest, SceneNamesThatCannotBeLookedUpAreOneLine) {
    auto dir =
        std::filesystem::path(::testing::TempDir()) / ("names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // A link left from an earlier run with the same process id would make create_symlink throw.
    std::filesystem::remove(dir / "scenes/Loop.yaml");
    // The link points at itself, so it exists as a directory entry but cannot be opened.
    std::filesystem::create_symlink("Loop.yaml", dir / "scenes/Loop.yaml");
    // The fixtures are searched as well, so "Test Room" really exists and "../scenes/Test Room"
    // would lead to it; the names built on it are refused for how they are written, not for want
    // of a file.
    SceneFactory factory = sceneFactory({dir.string(), kFixtures});
    struct Case {
        std::string name;
        const char* what;
    };
    // With ".yaml" added, 251 letters make 256 bytes, one more than the 255 that common file
    // systems take for a name. The length 10 keeps the NUL after the nine characters of "Test
    // Room"; in the message such bytes appear as \x00 or \x0a, so the error stays on one line.
    const Case cases[] = {
        {std::string(251, 'x'), "cannot open the file"},
        {"Loop", "Loop.yaml: cannot open the file"},
        {"../scenes/Test Room", "a scene name holds no '/'"},
        {"", "a scene name is not empty"},
        {std::string("Test Room\0", 10),
         "scene \"Test Room\\x00\": a scene name holds no control character"},
        {"Test\nRoom", "scene \"Test\\x0aRoom\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(factory(c.name, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(loader.load("../scenes/Test Room", error)) << "refused before any file is opened";
    EXPECT_NE(error.find("no '/'"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// Cut off anywhere, the room's file either still loads or gives one line; it never crashes.
TEST_F(SceneLoaderTest, EveryCutOfAGoodFileLoadsOrGivesOneLine) {
    std::ifstream in(kFixtures + "/scenes/Test Room.yaml");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    auto dir = std::filesystem::path(::testing::TempDir()) / ("cuts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The file must carry the scene's own name, since a scene whose name differs from its file's
    // is refused.
    const std::string path = (dir / "Test Room.yaml").string();
    int loaded = 0;
    // Starts at 0 bytes, the empty file, and stops one byte short of the whole.
    for (size_t cut = 0; cut < text.size(); ++cut) {
        std::ofstream(path, std::ios::trunc) << text.substr(0, cut);
        std::string error;
        auto scene = loader.loadFile(path, error);
        // Exactly one of the two must hold: a scene without an error, or an error without a scene.
        ASSERT_EQ(scene == nullptr, !error.empty()) << cut;
        ASSERT_EQ(error.find('\n'), std::string::npos) << error;
        loaded += scene != nullptr;
    }
    EXPECT_GT(loaded, 0);  // cuts inside the last template still make a scene
}

// A scene whose one object carries a Keeper with the field line `key: value`, loaded from a
// file of its own.
std::unique_ptr<Scene> loadKeeperWith(const std::string& key, const std::string& value,
                                      std::string& error) {
    auto dir =
        std::filesystem::path(::testing::TempDir()) / ("values-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "Values.yaml").string();
    // The value goes in as it is, with nothing quoted or escaped, so a case brings its own quotes
    // and brackets, as 'true' does.
    std::ofstream(path, std::ios::trunc) << "scene: Values\nobjects:\n  - name: a\n"
                                            "    components:\n      - Keeper:\n"
                                            "          "
                                         << key << ": " << value << "\n";
    // The loader is gone once this returns, so the scene has to stand without it.
    return SceneLoader(kFixtures).loadFile(path, error);
}

// Plain scalars may be numbers, true/false or null; quoted ones are text only.
struct GoodValue {
    const char* key;
    const char* value;
    // Given the finished Keeper, says whether the field came out as meant; a predicate because the
    // fields differ in type.
    std::function<bool(const Keeper&)> holds;
};

// What a plain scalar means depends on the field: 12 is text in label, while 7 is a number in
// count. A leading zero does not mean octal, so 010 is ten, not eight. The floats chosen (2.5,
// -0.25, 1000 and the like) have exact binary forms, so == is enough.
const GoodValue kGoodValues[] = {
    {"count", "7", [](const Keeper& k) { return k.count == 7; }},
    {"count", "+7", [](const Keeper& k) { return k.count == 7; }},
    {"count", "-12", [](const Keeper& k) { return k.count == -12; }},
    {"count", "010", [](const Keeper& k) { return k.count == 10; }},
    {"speed", "2.5", [](const Keeper& k) { return k.speed == 2.5f; }},
    {"speed", "+1.5", [](const Keeper& k) { return k.speed == 1.5f; }},
    {"speed", "-0.25", [](const Keeper& k) { return k.speed == -0.25f; }},
    {"speed", ".5", [](const Keeper& k) { return k.speed == 0.5f; }},
    {"speed", "1e3", [](const Keeper& k) { return k.speed == 1000.0f; }},
    {"speed", "2.5E+1", [](const Keeper& k) { return k.speed == 25.0f; }},
    {"speed", "4.", [](const Keeper& k) { return k.speed == 4.0f; }},
    {"speed", "3", [](const Keeper& k) { return k.speed == 3.0f; }},
    {"flag", "true", [](const Keeper& k) { return k.flag; }},
    {"flag", "True", [](const Keeper& k) { return k.flag; }},
    {"flag", "TRUE", [](const Keeper& k) { return k.flag; }},
    {"label", "\"7\"", [](const Keeper& k) { return k.label == "7"; }},
    {"label", "'true'", [](const Keeper& k) { return k.label == "true"; }},
    {"label", "\"~\"", [](const Keeper& k) { return k.label == "~"; }},
    {"label", "\"\"", [](const Keeper& k) { return k.label.empty(); }},
    {"label", "12", [](const Keeper& k) { return k.label == "12"; }},
    {"label", "two words", [](const Keeper& k) { return k.label == "two words"; }},
    {"tasks", "[a, 'b c', \"d\"]",
     [](const Keeper& k) {
         return k.tasks == std::vector<std::string>{"a", "b c", "d"};
     }},
};

TEST(FieldValueTest, PlainAndQuotedScalarsReadAsTheirKinds) {
    Engine engine;
    for (const auto& v : kGoodValues) {
        std::string error;
        auto scene = loadKeeperWith(v.key, v.value, error);
        ASSERT_TRUE(scene) << v.key << ": " << v.value << " -> " << error;
        EXPECT_TRUE(v.holds(*scene->roots()[0]->get<Keeper>())) << v.key << ": " << v.value;
    }
}

TEST(FieldValueTest, FalseReadsAsFalse) {
    Engine engine;
    for (const char* text : {"false", "False", "FALSE"}) {
        std::string error;
        // flag is false by default, so reading false proves little by itself. The first load shows
        // that the key reaches the field; the second then gives a fresh Keeper.
        auto scene = loadKeeperWith("flag", "true", error);
        ASSERT_TRUE(scene) << error;
        ASSERT_TRUE(scene->roots()[0]->get<Keeper>()->flag);
        scene = loadKeeperWith("flag", text, error);
        ASSERT_TRUE(scene) << text << " -> " << error;
        EXPECT_FALSE(scene->roots()[0]->get<Keeper>()->flag) << text;
    }
}

struct BadValue {
    const char* key;
    const char* value;
    const char* what;
};

// Besides wrong kinds, the table holds values that look right but do not fit: 99999999999 exceeds
// a 32-bit int, 1e50 exceeds the largest float, about 3.4e38, and 1e-50 is too small for one and
// would turn into 0. 0x10, yes and on, which some YAML readers accept, are refused, and quotes
// make text of a number or a boolean.
const BadValue kBadValues[] = {
    {"count", "\"7\"", "expected a whole number"},
    {"count", "7.5", "expected a whole number"},
    {"count", "7 apples", "expected a whole number"},
    {"count", "99999999999", "expected a whole number"},
    {"count", "0x10", "expected a whole number"},
    {"count", "+-7", "expected a whole number"},
    {"count", "+", "expected a whole number"},
    {"count", "~", "expected a whole number"},
    {"speed", "'2.5'", "expected a number"},
    {"speed", "2.5x", "expected a number"},
    {"speed", "1e50", "expected a number"},
    {"speed", ".inf", "expected a number"},
    {"speed", "nan", "expected a number"},
    {"speed", "0x10", "expected a number"},
    {"speed", "1e-50", "expected a number"},
    {"speed", "e5", "expected a number"},
    {"speed", "+-2", "expected a number"},
    {"speed", "1.5.2", "expected a number"},
    {"speed", "[1]", "expected a number"},
    {"flag", "yes", "expected true or false"},
    {"flag", "on", "expected true or false"},
    {"flag", "\"true\"", "expected true or false"},
    {"flag", "1", "expected true or false"},
    {"label", "~", "expected text"},
    {"label", "null", "expected text"},
    {"label", "NULL", "expected text"},
    {"label", "{a: b}", "expected text"},
};

TEST(FieldValueTest, WrongValuesStopAtTheValue) {
    Engine engine;
    for (const auto& v : kBadValues) {
        std::string error;
        EXPECT_FALSE(loadKeeperWith(v.key, v.value, error)) << v.key << ": " << v.value;
        // The value sits on line 6, after ten spaces, the key and ": ".
        std::string where = ":6:" + std::to_string(10 + std::strlen(v.key) + 2 + 1) + ": ";
        // For count that is 10 + 5 + 2 + 1 = 18, giving ":6:18: expected a whole number".
        // Searching for place and message as one string ties the message to the value's first
        // character.
        EXPECT_NE(error.find(where + v.what), std::string::npos)
            << v.key << ": " << v.value << " -> " << error;
    }
}

// 500 levels of nesting are read; the 501st is refused where it opens.
TEST(NestingTest, FiveHundredLevelsAreTheLimit) {
    Engine engine;
    auto dir =
        std::filesystem::path(::testing::TempDir()) / ("nesting-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "Nesting.yaml").string();
    for (int lists : {499, 500}) {  // inside the top mapping, which is the first level
        std::ofstream(path, std::ios::trunc)
            << "scene: Nesting\nobjects: " << std::string(size_t(lists), '[')
            << std::string(size_t(lists), ']') << "\n";
        std::string error;
        // Neither file makes a scene, as lists of lists are not objects, so the error text has to
        // tell the allowed depth from the refused one.
        EXPECT_FALSE(SceneLoader(kFixtures).loadFile(path, error));
        bool tooDeep = error.find("nested too deeply") != std::string::npos;
        EXPECT_EQ(tooDeep, lists == 500) << error;
        if (tooDeep) {
            // "objects: " takes nine columns, so bracket number 500 stands in column 509; with the
            // mapping around it, it opens level 501.
            EXPECT_NE(error.find(":2:509: "), std::string::npos) << error;
        }
    }
}

// A scene or included file is read whole up to its bound, and past it refused before it is
// parsed; a link inside the content folder to a file inside it is followed.
TEST(SceneFileBounds, AFileUpToTheBoundLoadsAndOnePastItIsOneLine) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("tn_bounds_" + std::to_string(::getpid()));
    // Clears what an earlier run may have left, since copy_file and create_symlink fail on names
    // that exist.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "art");
    fs::copy_file(kFixtures + "/art/drop.svg", dir / "art/drop.svg");
    fs::create_symlink("drop.svg", dir / "art/again.svg");
    // `head` and then comment lines up to `bytes` in all.
    auto write = [&](const std::string& name, std::string head, size_t bytes) {
        // Fills up with '#' to one byte less than asked; the newline is the last byte. Both heads
        // end in '#', so the filling extends a comment and leaves the content alone. A head longer
        // than the size asked for would be cut short, so the sizes below must stay above the
        // heads' length.
        head.resize(bytes - 1, '#');
        std::ofstream(dir / name, std::ios::binary) << head << '\n';
    };
    const std::string scene =
        "include: [templates/shared.yaml]\n"
        "assets: {sprites: {again: {file: art/again.svg, size: [1, 1]}}}\n#";
    const std::string shared = "templates: []\n#";
    struct Case {
        size_t sceneBytes, sharedBytes;
        std::string error;  // what the load says, after the folder's path
    };
    // One file at a time goes over by a single byte while the other stays within, so the error
    // must name the right one.
    const Case cases[] = {
        {kLargestYamlFile, kLargestYamlFile, ""},
        {kLargestYamlFile + 1, 1000, "/scenes/Big.yaml:1:1: the file is larger than 1 MiB"},
        {1000, kLargestYamlFile + 1, "/templates/shared.yaml:1:1: the file is larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        write("scenes/Big.yaml", "scene: Big\n" + scene, c.sceneBytes);
        write("templates/shared.yaml", shared, c.sharedBytes);
        std::string error;
        const bool loaded = SceneLoader(dir.string()).load("Big", error) != nullptr;
        EXPECT_EQ(loaded, c.error.empty()) << error;
        EXPECT_EQ(error, c.error.empty() ? "" : dir.string() + c.error);
    }
    fs::remove_all(dir);
}

// Every bad file stops the load with one line naming where and what.
struct BadFile {
    // The name in bad/ without its ending. It also becomes the name of the test, so it must be
    // unique and made of letters, digits and underscores.
    const char* file;
    const char* where;  // line:column, 1-based
    const char* what;   // a part of the message
};

// Some rows rest on what lies around them. 'art/../../picture_check_test.cpp' leads from the
// fixtures folder to a file that exists one level up, so it is refused for where it leads and not
// for being absent. scene_name works because the loader compares the scene's name with the file's,
// so the other files here must agree on the two to reach their own mistake.
const BadFile kBadFiles[] = {
    {"syntax", "3:1", "syntax error: did not find expected ',' or ']'"},
    {"unclosed_bracket", "3:22",
     "syntax error: did not find expected ',' or ']' (while parsing a flow sequence started at "
     "3:20)"},
    {"bad_utf8", "3:14", "syntax error: invalid leading UTF-8 octet"},
    {"tab", "4:1", "a tab in the indentation"},
    {"deep", "2:509", "nested too deeply (more than 500 levels)"},
    {"empty", "1:1", "the file is empty"},
    {"only_comment", "1:1", "the file is empty"},
    {"unterminated", "3:11", "this quoted string is never closed"},
    {"unterminated_single", "3:11", "this quoted string is never closed"},
    {"duplicate_key", "5:5", "the key 'active' is given twice"},
    {"flow_duplicate_key", "3:15", "the key 'name' is given twice"},
    {"key_not_text", "3:15", "a key must be plain text"},
    {"anchor", "3:5", "anchors and aliases (&name, *name) are not supported"},
    {"alias", "3:20", "anchors and aliases (&name, *name) are not supported"},
    {"two_documents", "2:1", "a second document"},
    {"unknown_top_key", "2:1", "unknown key 'object' in a scene file"},
    {"unknown_key", "4:5", "unknown key 'colour' in an object"},
    {"no_name", "3:5", "an object needs 'name'"},
    {"slash_name", "3:11", "cannot hold '/'"},
    {"reserved_name", "3:11", "'templates' is kept for the scene's templates"},
    {"scene_name", "1:8", "the scene is named 'Somewhere Else' but its file says 'scene_name'"},
    {"unknown_class", "5:9", "unknown component or behaviour class 'Mystery'"},
    {"two_cameras", "6:9", "'a' already has a Camera"},
    {"unknown_field", "5:28", "Keeper has no field 'colour'"},
    {"wrong_kind", "5:25", "expected a whole number"},
    {"wrong_list", "5:25", "this field must be a list"},
    {"bad_enum", "5:33", "expected one of: dynamic, kinematic, static"},
    {"not_a_reference", "5:26", "expected a reference to an object"},
    {"missing_object", "5:32", "no object at 'a/b'"},
    {"missing_component", "5:26", "'a' has no Helper"},
    {"missing_asset", "5:34", "no sprite named 'broom'"},
    {"missing_file", "4:19", "no file 'art/broom.svg' in the content folder"},
    {"not_a_wav", "4:18", "'sfx/noise.wav' is not a readable WAV file"},
    {"duplicate_asset", "5:5", "sprite 'drop' is defined twice"},
    {"bad_include", "2:11", "no file 'templates/nowhere.yaml'"},
    {"duplicate_template", "4:11", "a template 'drop' exists already"},
    {"falling_keys", "4:42", "keyframe times must rise"},
    {"missing_method", "9:35", "animation 'hop': no behaviour on 'a' has a method 'jump'"},
    {"event_arg", "9:35", "Keeper.nextScene takes a whole number: give 'arg'"},
    {"binding_method", "6:51", "no behaviour on 'a' has a method 'jump'"},
    {"binding_arg", "6:52", "Keeper.ping takes no 'arg'"},
    {"binding_class", "6:70", "'a' has no Helper"},
    {"binding_key", "5:43", "unknown key 'methd' in a method binding"},
    {"sorting_layer", "5:40", "no sorting layer 'Floor'"},
    {"truncated_wav", "4:17", "'sfx/truncated.wav' is not a readable WAV file"},
    {"endless_wav", "4:17", "'sfx/endless.wav' is not a readable WAV file"},
    {"picture_garbage", "4:15", "'art/garbage.svg' is not a picture that can be drawn: line 1"},
    {"picture_empty", "4:15", "'art/empty.svg' is not a picture that can be drawn: it is empty"},
    {"picture_cut", "4:15", "'art/cut.svg' is not a picture that can be drawn: line 3"},
    {"picture_no_size", "4:15", "its <svg> has neither a viewBox nor a width and height"},
    {"picture_entities", "4:15", "it declares an entity"},
    {"picture_wav", "4:15", "'sfx/tap.wav' is not a picture that can be drawn: it is neither"},
    {"picture_scene", "4:15", "'scenes/Test Room.yaml' is not a picture that can be drawn"},
    {"picture_not_png", "4:15", "'art/drop.png' is not a picture that can be drawn"},
    {"sprite_size", "4:35", "a sprite's sides are above 0 and at most 1000 world units"},
    {"sprite_part", "4:49", "a part's width and height are above 0"},
    {"nul_key", "4:5", "unknown key 'col\\x00our' in an object"},
    {"tiny_duration", "4:22", "a duration is at least 0.001 s"},
    {"particle_cycle", "5:48", "a duration is at least 0.001 s"},
    {"particle_rate", "5:44", "expected a number from 0 to 100000"},
    {"text_key_unknown", "5:21", "no text keyed 'greting' in "},
    {"text_and_key", "5:34", "a Text has a text or a key, not both"},
    {"include_climbs", "2:11",
     "'../../../../../../../../../../etc/passwd' leads out of the content"},
    {"include_absolute", "2:11", "'/etc/passwd' leads out of the content folder"},
    {"file_climbs", "4:18", "'art/../../picture_check_test.cpp' leads out of the content folder"},
    {"link_out", "4:19", "'art/elsewhere.svg' leads out of the content folder"},
};

class BadFileTest : public ::testing::TestWithParam<BadFile> {
protected:
    // A fixture member, so each row runs with a new engine.
    Engine engine;
};

TEST_P(BadFileTest, StopsWithOneLine) {
    const BadFile& bad = GetParam();
    std::string path = kFixtures + "/bad/" + bad.file + ".yaml";
    std::string error;
    SceneLoader loader(kFixtures);
    EXPECT_FALSE(loader.loadFile(path, error));
    std::string head = path + ":" + bad.where + ": ";
    // The error has to begin with file, line and column; the expected part of the message may
    // stand anywhere in it.
    EXPECT_EQ(error.substr(0, head.size()), head) << error;
    EXPECT_NE(error.find(bad.what), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // loadFile hands its result to the caller, so a refused file must leave nothing behind in the
    // engine.
    EXPECT_TRUE(engine.roots().empty());
}

// Names each test after its file; otherwise gtest would number them, and a new row in the middle
// would shift the rest.
INSTANTIATE_TEST_SUITE_P(All, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace
}  // namespace tn
