// The real binary in driver mode, on the small rooms under fixtures/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "driver_process.h"

namespace tn::test {
namespace {

using nlohmann::json;

// TN_TEST_DIR has to be supplied by the build as a string. The rooms, broken files and pictures
// the tests name are looked up under this folder through `--content`.
const std::string kFixtures = std::string(TN_TEST_DIR) + "/e2e/fixtures";

// The extra arguments go after the fixed ones, so an option and its value must stand next to each
// other in `extra`, as in {"--prefs", path}. Each call gives the test a driver of its own, and
// tests share nothing unless they pass the same preferences file.
DriverProcess startRoom(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--drive", "--content", kFixtures, "--scene", "Driver Room"};
    args.insert(args.end(), extra.begin(), extra.end());
    return DriverProcess(args);
}

// Asks once for the events and keeps, in order, those that have `key`. The tests count on each
// answer covering only what happened since the one before, so events without the key are used up
// by this call as well.
json eventsOf(DriverProcess& d, const char* key) {
    json out = json::array();
    json answer = d.send({{"cmd", "events"}});
    // On a non-const json a missing "events" reads as null, and looping over null does nothing, so
    // a refused command gives an empty array here and shows up only in the caller's size check.
    for (auto& e : answer["events"])
        if (e.contains(key)) out.push_back(e);
    return out;
}

// All the bad lines go to one process, and the state is checked once after the last of them. A
// single line that wrote a preference, ran a frame or changed the scene would therefore show at
// the end, though not which line it was.
TEST(DriverProtocol, BadLinesAnswerWithOneLineAndChangeNothing) {
    auto d = startRoom();
    // The large numbers are picked so that cutting them to 32 bits would make them look valid:
    // 4294967297 and -4294967295 both become 1, and 4294967296 becomes 0, which is a real finger.
    // The reader has to check the range before it narrows.
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({"nocmd": 1})",
        R"({"cmd": "jump"})",
        R"({"cmd": "frames"})",
        R"({"cmd": "frames", "n": "ten"})",
        R"({"cmd": "frames", "n": -1})",
        R"({"cmd": "seconds", "s": -2})",
        R"({"cmd": "get", "path": "nobody/here"})",
        R"({"cmd": "pointer", "phase": "sideways", "x": 0, "y": 0})",
        R"({"cmd": "tap", "x": 0})",
        R"({"cmd": "drag", "from": [0], "to": [1, 1], "frames": 3})",
        R"({"cmd": "key", "key": "home", "phase": "down"})",
        R"({"cmd": "axis", "name": "Horizontal", "value": 3})",
        R"({"cmd": "button", "name": "Fire"})",
        R"({"cmd": "field", "path": "Fader", "component": "ScreenFader", "name": "nope"})",
        R"({"cmd": "field", "path": "Fader", "component": "Nobody", "name": "a"})",
        R"({"cmd": "call", "path": "kid", "component": "AnimationScript", "method": "fly"})",
        R"({"cmd": "call", "path": "kid", "component": "AnimationScript", "method": "changeDirectionToLeft", "arg": 1})",
        R"({"cmd": "click", "path": "kid"})",
        R"({"cmd": "load", "scene": "No Such Room"})",
        R"({"cmd": "network", "online": "yes"})",
        R"({"cmd": "ads", "fill": "sometimes"})",
        R"({"cmd": "screenshot", "file": "/tmp/x.png"})",
        // Numbers outside a field's range never wrap around.
        R"({"cmd": "setpref", "key": "LevelPassed", "value": 4294967297})",
        R"({"cmd": "frames", "n": -4294967295})",
        R"({"cmd": "frames", "n": 18446744073709551615})",
        R"({"cmd": "pointer", "phase": "down", "x": 0, "y": 0, "finger": 4294967296})",
        R"({"cmd": "tap", "x": 1e300, "y": 0, "space": "screen"})",
        R"({"cmd": "call", "path": "kid", "component": "AnimationScript", "method": "changeDirectionToLeft", "arg": 2147483648})",
        R"({"cmd": "frames", "n": 1, "n": 2})",
        R"({"cmd": "state", "extra": {"a": 1, "a": 2}})",
        R"({"cmd": "delpref", "key": "a=b"})",
        R"({"cmd": "delpref", "key": ""})",
        R"({"cmd": "load", "scene": "../scenes/Driver Room"})",
    };
    for (const char* line : bad) {
        // The lines go out raw through `sendLine`, since some are not JSON at all. Parsing the
        // answer with exceptions off turns a garbled one into a value that is not an object, so
        // the assertion can name the line instead of the test ending in a throw.
        json a = json::parse(d.sendLine(line), nullptr, false);
        ASSERT_TRUE(a.is_object()) << line;
        EXPECT_EQ(a["ok"], false) << line;
        EXPECT_FALSE(a.value("error", "").empty()) << line;
        // The error is checked after parsing, so this also catches a line break that travelled
        // escaped inside a one-line answer.
        EXPECT_EQ(a.value("error", "").find('\n'), std::string::npos) << line;
    }
    // With ".yaml" added, 251 letters make a file name of 256 bytes, one more than the 255 that
    // common Linux file systems take.
    json load = d.send({{"cmd", "load"}, {"scene", std::string(251, 'x')}});
    EXPECT_EQ(load["ok"], false) << "a name too long for the file system";
    // The length 9 is needed: without it the string would end at the zero byte and only "jump"
    // would be sent. The answer must quote all nine bytes, so nothing on the way may treat the
    // text as a C string.
    json nul = d.send({{"cmd", std::string("jump\0tail", 9)}});
    EXPECT_NE(nul.value("error", "").find(std::string("jump\0tail", 9)), std::string::npos)
        << "the whole offending input: " << nul.dump();
    EXPECT_EQ(d.send({{"cmd", "prefs"}})["prefs"], json::object()) << "no bad line wrote a key";
    json s = d.send({{"cmd", "state"}});
    EXPECT_EQ(s["ok"], true);
    EXPECT_EQ(s["frame"], 0) << "no bad line ran a frame";
    EXPECT_EQ(s["scene"], "Driver Room");
    d.send({{"cmd", "quit"}});
    EXPECT_EQ(d.finish(), 0);
}

TEST(DriverPlays, StainSoundLoopsWhileTheFallingMopHeadCrossesThePuddle) {
    auto d = startRoom();
    // The mop head falls through the first puddle: its loop starts on entry, stops on exit.
    d.send({{"cmd", "seconds"}, {"s", 1.5}});
    // Exactly two events are expected, so a loop started again on each frame inside the puddle
    // would fail the test as surely as one that never stops.
    json sounds = eventsOf(d, "sound");
    ASSERT_EQ(sounds.size(), 2u) << sounds.dump();
    EXPECT_EQ(sounds[0]["sound"], "loop");
    EXPECT_EQ(sounds[0]["clip"], "mopping");
    EXPECT_EQ(sounds[1]["sound"], "stopLoop");
    EXPECT_LT(sounds[0]["frame"].get<int>(), sounds[1]["frame"].get<int>());
    json log = d.send({{"cmd", "log"}})["lines"];
    // The log lines are json values, and `std::find` compares each whole line with the text, so a
    // longer line that merely contains "Untagged" does not count.
    EXPECT_NE(std::find(log.begin(), log.end(), "Untagged"), log.end())
        << "the entering tag is logged";
    EXPECT_EQ(d.send({{"cmd", "field"},
                      {"path", "Cleaning/puddle"},
                      {"component", "playSound"},
                      {"name", "doOnce"}})["value"],
              false);
    // Index 1 of a position is the height. This shows that the mop head really fell past the
    // puddle and that the stop did not come from somewhere else.
    EXPECT_LT(d.send({{"cmd", "get"}, {"path", "Cleaning/mopCollider"}})["object"]["position"][1]
                  .get<double>(),
              -3.5);
}

TEST(DriverPlays, ButtonsCallsAndTimedCheers) {
    auto d = startRoom();
    d.send({{"cmd", "frames"}, {"n", 2}});
    // A click on a button that is not interactable is still answered with ok, while a click on
    // `kid`, which has no button, is refused. So ok means that the target is a button, and the
    // rotation has to tell whether anything happened.
    EXPECT_EQ(d.send({{"cmd", "click"}, {"path", "UI/idle"}})["ok"], true);
    EXPECT_EQ(d.send({{"cmd", "get"}, {"path", "kid"}})["object"]["rotation"],
              json::array({0, 0, 0}))
        << "a button that is not interactable does nothing";
    // The same button is clicked twice to show that it turns the kid back as well: from 0 to 180
    // degrees and then to 0 again.
    d.send({{"cmd", "click"}, {"path", "UI/turn"}});
    EXPECT_EQ(d.send({{"cmd", "get"}, {"path", "kid"}})["object"]["rotation"],
              json::array({0, 180, 0}));
    d.send({{"cmd", "click"}, {"path", "UI/turn"}});
    EXPECT_EQ(d.send({{"cmd", "get"}, {"path", "kid"}})["object"]["rotation"],
              json::array({0, 0, 0}));

    // The result is dropped on purpose. Reading the events here clears those of the clicks, so the
    // count below starts with the call.
    eventsOf(d, "sound");
    json called = d.send({{"cmd", "call"},
                          {"path", "party"},
                          {"component", "GoToSceneScript"},
                          {"method", "playSound"}});
    // The answer carries the frame counter as it stands after the one frame that the call runs.
    // The tap sounds before that frame, so it is stamped one lower: an answer of 6 would go with a
    // tap at 5.
    int at = called["frame"];
    // At 60 frames a second this is 36 frames, enough for the cheer that is due 30 frames after
    // the tap.
    d.send({{"cmd", "seconds"}, {"s", 0.6}});
    json sounds = json::array();
    // Sound events also report loops starting and stopping, so only the one-shot effects are kept
    // for the count.
    for (auto& e : eventsOf(d, "sound"))
        if (e["sound"] == "effect") sounds.push_back(e);
    ASSERT_EQ(sounds.size(), 2u) << sounds.dump();
    EXPECT_EQ(sounds[0]["clip"], "tap");
    EXPECT_EQ(sounds[1]["clip"], "cheer");
    // One frame of tolerance is left because the half second may run out on either side of a
    // frame's edge.
    EXPECT_NEAR(sounds[1]["frame"].get<int>() - sounds[0]["frame"].get<int>(), 30, 1)
        << "half a second later";
    EXPECT_EQ(sounds[0]["frame"], at - 1) << "called just before the frame the call runs";
}

TEST(DriverPlays, ReadsTheSceneAndItsState) {
    auto d = startRoom();
    // Objects with the same name and parent are told apart by a number: the first keeps the plain
    // path and the second gets `#1`.
    EXPECT_EQ(d.send({{"cmd", "find"}, {"name", "puddle"}})["paths"],
              json::array({"Cleaning/puddle", "Cleaning/puddle#1"}));
    json all = d.send({{"cmd", "objects"}})["paths"];
    EXPECT_EQ(all[0], "Main Camera");
    EXPECT_NE(std::find(all.begin(), all.end(), "SoundManager/loop"), all.end());
    // Arrays compare element by element, so this checks the order of the buttons as well as the
    // set.
    EXPECT_EQ(d.send({{"cmd", "objects"}, {"component", "Button"}})["paths"],
              json::array({"UI/turn", "UI/idle"}));
    // A field that refers to another object is answered with that object's path, and a field that
    // holds a list, as below, with a json array.
    EXPECT_EQ(d.send({{"cmd", "field"},
                      {"path", "SoundManager"},
                      {"component", "SoundManager"},
                      {"name", "loopSource"}})["value"],
              "SoundManager/loop");
    EXPECT_EQ(d.send({{"cmd", "field"},
                      {"path", "SoundManager"},
                      {"component", "SoundManager"},
                      {"name", "arrayOfCheerUps"}})["value"],
              json::array({"cheer"}));

    // The fader opens the scene covered and clears at its speed.
    d.send({{"cmd", "frames"}, {"n", 1}});
    // The cover starts at 1 and loses 0.8 a second, so one frame leaves about 0.9867.
    double first = d.send({{"cmd", "state"}})["fader"];
    EXPECT_NEAR(first, 1 - 0.8 / 60, 1e-3);
    d.send({{"cmd", "seconds"}, {"s", 2}});
    json s = d.send({{"cmd", "state"}});
    // Unclamped, the cover would be at about -0.61 after 121 frames. Comparing with exactly 0
    // shows that it stops there.
    EXPECT_EQ(s["fader"], 0.0);
    // One frame from above and two seconds of 60 frames make 121, and the game's time must agree
    // with that count.
    EXPECT_EQ(s["frame"], 121);
    EXPECT_NEAR(s["time"].get<double>(), 121.0 / 60, 1e-6);
    EXPECT_EQ(s["timeScale"], 1.0);

    EXPECT_EQ(d.send({{"cmd", "load"}, {"scene", "Second Room"}})["scene"], "Second Room");
    // Only the latest load is compared, so it does not matter whether the first room's own load is
    // among the events.
    json loaded = eventsOf(d, "sceneLoaded");
    EXPECT_EQ(loaded.back()["sceneLoaded"], "Second Room");
    EXPECT_EQ(d.send({{"cmd", "get"}, {"path", "kid"}})["ok"], false) << "the old room is gone";
}

// Each picture's box as the frame draws it, in world units, so that a player outside the game
// can aim at what is seen; none for a picture that draws nothing.
TEST(DriverPlays, GetReportsEachPicturesDrawnBox) {
    // `startRoom` always names the Driver Room, so this test builds its own argument list.
    DriverProcess d({"--drive", "--content", kFixtures, "--scene", "Drawn Room"});
    // A box is given as left, bottom, right, top: `plain` runs from 0.3 to 1.7 across and from 1.3
    // to 2.7 up. The braces build json arrays, so {nullptr} is a list with one null, a renderer
    // that draws nothing, and not an empty list.
    const struct {
        const char* path;
        json bounds;  // one entry a renderer, in hierarchy order
    } cases[] = {
        {"plain", {{0.3, 1.3, 1.7, 2.7}}},
        {"pointer", {{-3.0, 1.0, -1.0, 2.0}}},       // scaled 2 x 0.5 about its foot, mirrored
        {"turned", {{-2.0, -1.5, 0.0, -0.5}}},       // a quarter turn about its foot
        {"clear", {nullptr}},                        // wholly transparent
        {"group", {{2.3, 0.3, 3.7, 1.7}, nullptr}},  // a child shown, a child hidden
    };
    for (const auto& c : cases) {
        const json sprites = d.send({{"cmd", "get"}, {"path", c.path}})["object"]["sprites"];
        // The sizes must agree before the loop, since it indexes both lists with the same `i`.
        ASSERT_EQ(sprites.size(), c.bounds.size()) << c.path;
        for (size_t i = 0; i < sprites.size(); ++i) {
            const json& got = sprites[i]["bounds"];
            const json& want = c.bounds[i];
            // Both sides must be null or neither. For a null box the inner loop makes no pass,
            // because the size of a null is 0, so `got` is not indexed then.
            ASSERT_EQ(got.is_null(), want.is_null()) << c.path << " " << got;
            for (size_t k = 0; k < want.size(); ++k)
                EXPECT_NEAR(got[k].get<double>(), want[k].get<double>(), 1e-5)
                    << c.path << " " << got;
        }
    }
}

TEST(DriverPlays, InputCommandsRunTheirFrames) {
    auto d = startRoom();
    // `frames` is how many frames the command runs by itself. A drag of 5 takes 7, two more than
    // asked for, setting an axis takes none, and 0.01 seconds, only 0.6 of a frame, still runs a
    // whole one.
    struct Case {
        json cmd;
        int frames;
    } cases[] = {
        {{{"cmd", "pointer"}, {"phase", "down"}, {"x", 0}, {"y", 0}}, 1},
        {{{"cmd", "pointer"}, {"phase", "move"}, {"x", 600}, {"y", 400}, {"space", "screen"}}, 1},
        {{{"cmd", "pointer"}, {"phase", "up"}, {"x", 1}, {"y", 1}, {"finger", 0}}, 1},
        {{{"cmd", "tap"}, {"x", 1}, {"y", 1}}, 2},
        {{{"cmd", "drag"}, {"from", {0, 0}}, {"to", {2, 1}}, {"frames", 5}}, 7},
        {{{"cmd", "key"}, {"key", "back"}, {"phase", "down"}}, 1},
        {{{"cmd", "key"}, {"key", "back"}, {"phase", "up"}}, 1},
        {{{"cmd", "axis"}, {"name", "Horizontal"}, {"value", -0.5}}, 0},
        {{{"cmd", "button"}, {"name", "Jump"}}, 1},
        {{{"cmd", "seconds"}, {"s", 0.01}}, 1},
    };
    // The running total is compared after each command and goes 1, 2, 3, 5, 12, 13, 14, 14, 15,
    // 16. This works only because `state` runs no frame itself. The cases also depend on their
    // order, as the pointer and the key go down before they come up.
    int frame = 0;
    for (auto& c : cases) {
        json a = d.send(c.cmd);
        ASSERT_EQ(a["ok"], true) << c.cmd.dump() << a.dump();
        frame += c.frames;
        EXPECT_EQ(d.send({{"cmd", "state"}})["frame"], frame) << c.cmd.dump();
    }
}

TEST(DriverPlays, PreferencesNetworkAndAds) {
    // The process id in the name keeps test runs going on at the same time from sharing a
    // preferences file.
    auto prefs =
        std::filesystem::temp_directory_path() / ("tidynest-e2e-" + std::to_string(getpid()));
    {
        // The first run has its own scope and is finished with before the second one opens the
        // same file.
        auto d = startRoom({"--prefs", prefs.string()});
        EXPECT_EQ(d.send({{"cmd", "prefs"}})["prefs"], json::object()) << "a first run has no keys";
        d.send({{"cmd", "setpref"}, {"key", "LevelPassed"}, {"value", 2}});
        d.send({{"cmd", "setpref"}, {"key", "Video1"}, {"value", 1}});
        d.send({{"cmd", "delpref"}, {"key", "Video1"}});
        EXPECT_EQ(d.send({{"cmd", "network"}, {"online", false}})["ok"], true);
        EXPECT_EQ(d.send({{"cmd", "ads"}, {"fill", "never"}, {"latency", 3}})["ok"], true);
        d.send({{"cmd", "quit"}});
        EXPECT_EQ(d.finish(), 0);
    }
    auto d = startRoom({"--prefs", prefs.string()});
    // The whole object is compared, so this also shows that the deleted Video1 stayed deleted.
    EXPECT_EQ(d.send({{"cmd", "prefs"}})["prefs"], (json{{"LevelPassed", 2}}))
        << "kept across runs";
    std::filesystem::remove(prefs);
}

// The device's languages come from --language; the `language` command chooses as the grown-ups'
// settings would, through the preference key, and the texts change at once.
TEST(DriverPlays, TheLanguageIsTheDevicesUntilOneIsChosen) {
    const std::string title = "UI/ExitPopUp/popUp/panel/heading/text";
    // The object's "text" holds both the key and the words shown, which is why most callers index
    // it once more. The process is a parameter because the test runs two of them.
    auto textOf = [&](DriverProcess& d) {
        return d.send({{"cmd", "get"}, {"path", title}})["object"]["text"];
    };
    {
        DriverProcess d({"--drive"});
        EXPECT_EQ(d.send({{"cmd", "state"}})["language"], "en") << "English unless told";
        EXPECT_EQ(textOf(d), (json{{"key", "exit.title"}, {"text", "Leave the game?"}}));
    }
    // The list is tried from the left: `xx` has no texts and is passed over, `de-AT` is served by
    // `de`, and `fr` is not reached.
    DriverProcess d({"--drive", "--language", "xx,de-AT,fr"});
    EXPECT_EQ(d.send({{"cmd", "state"}})["language"], "de");
    EXPECT_EQ(textOf(d)["text"], "Spiel verlassen?");

    json a = d.send({{"cmd", "language"}, {"code", "ru"}});
    EXPECT_EQ(a, (json{{"ok", true}, {"language", "ru"}}));
    EXPECT_EQ(textOf(d)["text"], "Выйти из игры?");
    // The choice is kept as a number under the key Language: 9 for `ru` here, and 8 for the
    // Turkish text at the end.
    EXPECT_EQ(d.send({{"cmd", "prefs"}})["prefs"], (json{{"Language", 9}}));

    // An unknown code is skipped in the `--language` list, but as a command it is an error.
    json bad = d.send({{"cmd", "language"}, {"code", "xx"}});
    EXPECT_EQ(bad["ok"], false);
    EXPECT_NE(bad["error"].get<std::string>().find("no language 'xx'"), std::string::npos);
    EXPECT_EQ(d.send({{"cmd", "state"}})["language"], "ru") << "a bad one changes nothing";

    // Choosing `device` deletes the key instead of storing a value, and the text goes back to
    // German from the command line, not to the English default.
    d.send({{"cmd", "language"}, {"code", "device"}});
    EXPECT_EQ(textOf(d)["text"], "Spiel verlassen?");
    EXPECT_EQ(d.send({{"cmd", "prefs"}})["prefs"], json::object());
    d.send({{"cmd", "setpref"}, {"key", "Language"}, {"value", 8}});
    // Writing the key directly goes around the `language` command, so a frame is run for the game
    // to take up the new value.
    d.send({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(textOf(d)["text"], "Oyundan çıkılsın mı?") << "whoever writes the key";
}

TEST(DriverPlays, ScreenshotWritesTheLastFrameWhenRendering) {
    auto file = std::filesystem::temp_directory_path() /
                ("tidynest-shot-" + std::to_string(getpid()) + ".png");
    // `screenshot` needs `--render`; without it the command is among the refused lines of the
    // protocol test.
    auto d = startRoom({"--render"});
    d.send({{"cmd", "seconds"}, {"s", 1}});
    json a = d.send({{"cmd", "screenshot"}, {"file", file.string()}});
    ASSERT_EQ(a["ok"], true) << a.dump();
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The buffer starts as zeros, so after a short read the missing bytes cannot pass for the
    // letters of the PNG signature, which stand at positions 1 to 3.
    unsigned char head[8] = {};
    EXPECT_EQ(std::fread(head, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    std::filesystem::remove(file);
    // A write that fails, even only at the close, is never reported as done.
    for (const char* bad : {"/dev/full", "/nonexistent-folder/shot.png"}) {
        // `/dev/full` opens normally and then fails every write for lack of space, which buffered
        // output may notice only when it is flushed or closed. The other path already fails at
        // opening.
        json no = d.send({{"cmd", "screenshot"}, {"file", bad}});
        EXPECT_EQ(no["ok"], false) << bad;
        // The command-line option must report the same failure, with status 1, unlike the 2 for
        // bad content and the 64 for an unknown option.
        auto r = runBinary({"--screenshot", bad, "--content", kFixtures, "--scene", "Driver Room"});
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_NE(r.errors.find(std::string("cannot write ") + bad), std::string::npos) << r.errors;
    }
}

TEST(BadContent, StopsWithOneLineAndStatusTwo) {
    for (const char* mode : {"--drive", "--headless"}) {
        auto r =
            runBinary({mode, "--content", kFixtures, "--scene", "Broken Room", "--frames", "1"});
        EXPECT_EQ(r.status, 2) << mode;
        ASSERT_FALSE(r.errors.empty()) << mode;
        // The first line break must also be the last character. The check for empty text has to
        // come first: with no text, both `find` and `size() - 1` give the largest size_t and would
        // match.
        EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << "one line: " << r.errors;
        EXPECT_NE(r.errors.find("Broken Room.yaml:5:"), std::string::npos) << r.errors;
    }
    // A picture that is no picture, with pixels or without, shown or not.
    for (const char* render : {"--headless", "--render"}) {
        // In the first round `--headless` is simply passed twice; the second adds `--render`. Both
        // must refuse the picture in the same way, so the check cannot depend on pixels being
        // drawn.
        auto r = runBinary({"--headless", render, "--content", kFixtures, "--scene",
                            "Garbage Picture", "--frames", "1"});
        EXPECT_EQ(r.status, 2) << render;
        EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << "one line: " << r.errors;
        EXPECT_NE(r.errors.find("Garbage Picture.yaml:5:21: 'art/garbage.svg' is not a picture"),
                  std::string::npos)
            << r.errors;
    }
    // A table of texts that lacks a key of the first language's.
    auto r = runBinary({"--headless", "--content", kFixtures + "/broken_lang", "--content",
                        kFixtures, "--scene", "Any"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << "one line: " << r.errors;
    EXPECT_NE(r.errors.find("broken_lang/lang/de.yaml:3:3: no text for 'farewell'"),
              std::string::npos)
        << r.errors;
    // Names the file system refuses, or that climb out of the scenes folder.
    for (const std::string& name :
         {std::string("Nowhere"), std::string(251, 'x'), std::string("../scenes/Driver Room")}) {
        // The last name leads to a room that does exist, so it must be refused for its form and
        // not because a file is missing.
        auto r = runBinary({"--headless", "--content", kFixtures, "--scene", name});
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << "one line: " << r.errors;
    }
}

// The sorting layers are content: a folder without its layers file, a broken one, or a scene
// naming a layer the file does not have stops the game at the start with one line.
TEST(BadContent, SortingLayersComeFromTheContentOrTheGameStops) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("tn-layers-" + std::to_string(getpid()));
    fs::create_directories(dir / "scenes");
    // Mode "w" empties the file first, so a later call replaces the text. A failed ASSERT leaves
    // only this lambda, and the test goes on after it.
    auto write = [](const fs::path& file, const char* text) {
        FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(text, f);
        std::fclose(f);
    };
    write(dir / "scenes" / "Plain.yaml",
          "scene: Plain\nobjects:\n  - name: a\n    components:\n"
          "      - SpriteRenderer: {sortingLayer: Drag_Layer}\n");
    const struct {
        const char* layers;  // nullptr: no layers file
        std::string error;
    } kCases[] = {
        {nullptr, (dir / "sorting_layers.yaml").string() + ": no content folder holds"},
        {"layers: [Drag_Layer, Drag_Layer]\n",
         (dir / "sorting_layers.yaml").string() + ":1:22: the layer 'Drag_Layer' is named twice"},
        {"layers: [Default_Layer]\n",
         (dir / "scenes" / "Plain.yaml").string() + ":5:40: no sorting layer 'Drag_Layer'"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.layers ? c.layers : "no layers file");
        // The file of the case before has to go, or the case without a layers file would find it.
        // Removing a file that is not there is no error.
        fs::remove(dir / "sorting_layers.yaml");
        if (c.layers) write(dir / "sorting_layers.yaml", c.layers);
        auto r = runBinary({"--headless", "--content", dir.string(), "--scene", "Plain"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << "one line: " << r.errors;
        // `rfind` with position 0 can match only at the start, so the message must begin with the
        // full path.
        EXPECT_EQ(r.errors.rfind(c.error, 0), 0u) << r.errors;
    }
    // With the layer named, the scene plays.
    write(dir / "sorting_layers.yaml", "layers: [Default_Layer, Drag_Layer]\n");
    // The scene file is the same as in the failing cases, so only the layers file made the
    // difference. `--frames` ends the run by itself.
    EXPECT_EQ(
        runBinary({"--headless", "--content", dir.string(), "--scene", "Plain", "--frames", "2"})
            .status,
        0);
    fs::remove_all(dir);
}

TEST(CommandLine, HelpPrintsTheUsageAndSucceeds) {
    for (const char* flag : {"--help", "-h"}) {
        auto r = runBinary({flag});
        EXPECT_EQ(r.status, 0) << flag;
        EXPECT_EQ(r.output.rfind("usage: tidynest", 0), 0u) << r.output;
        EXPECT_NE(r.output.find("--verbose"), std::string::npos) << r.output;
        EXPECT_TRUE(r.errors.empty()) << r.errors;
    }
    // An option that merely begins like `--help` must not be taken for it. Here the usage goes to
    // the error output after the complaint, while the real flags leave that output empty.
    auto r = runBinary({"--helpme"});
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.errors.rfind("unknown option --helpme\nusage: tidynest", 0), 0u) << r.errors;
}

// The debug log is quiet unless asked for; the driver's `log` has it either way.
TEST(CommandLine, TheDebugLogIsPrintedOnlyWithVerbose) {
    const std::string line = "Package Name IS :com.tidynest.game";
    auto quiet = runBinary({"--headless", "--frames", "3"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.errors, "");
    auto verbose = runBinary({"--headless", "--frames", "3", "--verbose"});
    EXPECT_EQ(verbose.status, 0);
    // The line break is part of the search, so the logged line has to end right after the name.
    EXPECT_NE(verbose.errors.find(line + "\n"), std::string::npos) << verbose.errors;

    DriverProcess d({"--drive"});
    d.send({{"cmd", "frames"}, {"n", 3}});
    json lines = d.send({{"cmd", "log"}})["lines"];
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << lines.dump();
    d.send({{"cmd", "quit"}});
    EXPECT_EQ(d.finish(), 0);
    // The error output is read after `finish`, so it covers the whole run: the driver recorded the
    // line for `log` without printing it.
    EXPECT_EQ(d.errors(), "");
}

}  // namespace
}  // namespace tn::test
