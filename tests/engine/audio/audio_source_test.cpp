/*
 * Drives audio sources frame by frame and checks the three places where their actions show: the
 * event list the audio system keeps, the calls that reach the backend, and isPlaying. The fixture
 * owns one engine, and time moves only when a test runs frames, so clip ends and frame numbers are
 * exact. Taking the events empties the list, so a test that is interested only in later actions
 * takes them once beforehand. Tests of the device's side swap in a backend that writes its calls
 * as text lines.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "tests/engine/services/log_capture.h"

namespace tn {
namespace {

// Writes down what the device was asked to do.
class RecordingBackend : public AudioBackend {
public:
    explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void playOneShot(uint64_t id, const AudioClip& clip, float volume) override {
        calls_.push_back("oneShot " + std::to_string(id) + " " + clip.name + " " + vol(volume));
    }
    void play(uint64_t id, const AudioClip& clip, bool loop, float volume) override {
        calls_.push_back("play " + std::to_string(id) + " " + clip.name +
                         (loop ? " loop " : " once ") + vol(volume));
    }
    void stop(uint64_t id) override { calls_.push_back("stop " + std::to_string(id)); }
    void setVolume(uint64_t id, float volume) override {
        calls_.push_back("volume " + std::to_string(id) + " " + vol(volume));
    }
    void pauseAll() override { calls_.push_back("pause"); }
    void resumeAll() override { calls_.push_back("resume"); }

private:
    // Volume as a whole percentage, cut rather than rounded: 0.5 becomes "50" and full volume
    // "100". This keeps the expected lines free of float digits.
    static std::string vol(float v) { return std::to_string(int(v * 100)); }
    std::vector<std::string>& calls_;
};

// The length in seconds is given by hand, and the tests time their frames against it.
ClipRef clip(std::string name, float length) {
    return std::make_shared<AudioClip>(AudioClip{std::move(name), "", length});
}

// The part of an audio event that most expectations compare. The muted flag is left out, so a test
// that needs it must read takeEvents directly. The stream operator gives readable output when two
// lists differ.
struct Ev {
    uint64_t frame;
    std::string kind, clip, source;
    friend bool operator==(const Ev&, const Ev&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Ev& e) {
        return os << e.frame << " " << e.kind << " " << e.clip << " " << e.source;
    }
};

class AudioSourceTest : public ::testing::Test {
protected:
    // Play-on-awake is turned off so that the first frame starts nothing by itself and every
    // recorded event comes from a call in the test.
    AudioSource& source(const std::string& name, bool loop) {
        auto& s = engine.createObject(name).add<AudioSource>();
        s.setLoop(loop);
        s.setPlayOnAwake(false);
        return s;
    }
    // Taking is destructive: a second call returns only what happened since the first. Some tests
    // call it just to throw away the events of their setup.
    std::vector<Ev> events() {
        std::vector<Ev> out;
        for (auto& e : audio().takeEvents()) out.push_back({e.frame, e.kind, e.clip, e.source});
        return out;
    }
    AudioSystem& audio() { return engine.system<AudioSystem>(); }
    // Steps of 0.01 s, so 0.6 s is 60 frames. Rounding matters because a product such as 0.29 *
    // 100 can fall just under the whole number and would lose a frame if cut.
    void run(double seconds) {
        for (long i = 0; i < std::lround(seconds * 100); ++i) engine.frame(0.01);
    }

    Engine engine;
    ClipRef pop = clip("pop", 0.1f);
    ClipRef scrub = clip("scrub", 0.5f);
};

TEST_F(AudioSourceTest, RecordsEveryActionWithItsKind) {
    auto& effects = source("Effects", false);
    auto& loop = source("Loop", true);
    // Moves the frame counter to 1, the number the first two events must carry; the next frame
    // call makes it 2 for the other three.
    engine.frame(0.01);
    effects.playOneShot(pop);
    loop.setClip(scrub);
    loop.play();
    engine.frame(0.01);
    effects.setClip(pop);
    effects.play();
    loop.stop();
    effects.stop();
    EXPECT_EQ(events(), (std::vector<Ev>{{1, "effect", "pop", "Effects"},
                                         {1, "loop", "scrub", "Loop"},
                                         {2, "play", "pop", "Effects"},
                                         {2, "stopLoop", "scrub", "Loop"},
                                         {2, "stop", "pop", "Effects"}}));
    EXPECT_TRUE(events().empty());  // taken
}

TEST_F(AudioSourceTest, IsPlayingCountsOnlyThePlayClip) {
    struct Case {
        const char* what;
        bool loop;
        bool oneShot;
        double after;
        bool playing;
    };
    const Case cases[] = {
        {"one-shot never counts", false, true, 0, false},
        {"play runs its length", false, false, 0.4, true},
        {"play ends after its length", false, false, 0.6, false},
        {"a loop plays on", true, false, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine local;
        auto& s = local.createObject("s").add<AudioSource>();
        s.setLoop(c.loop);
        if (c.oneShot) {
            s.playOneShot(scrub);
        } else {
            s.setClip(scrub);
            s.play();
        }
        for (long i = 0; i < std::lround(c.after * 100); ++i) local.frame(0.01);
        EXPECT_EQ(s.isPlaying(), c.playing);
    }
}

TEST_F(AudioSourceTest, RealTimeDecidesTheEndOfAClip) {
    auto& s = source("s", false);
    s.setClip(scrub);
    s.play();
    // With the time scale at 0 the game clock stands still, yet 60 frames of 0.01 s must still
    // take the 0.5 s clip past its end.
    engine.time.timeScale = 0;
    run(0.6);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndOneShotKeepsTheClip) {
    auto& s = source("s", false);
    s.setClip(scrub);
    s.play();
    run(0.3);
    // Without the restart, the two runs would add up to 0.6 s and the 0.5 s clip would be over.
    // Restarted, it is only 0.3 s in.
    s.play();  // from the beginning again
    run(0.3);
    EXPECT_TRUE(s.isPlaying());
    s.playOneShot(pop);
    EXPECT_EQ(s.clip(), scrub);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

// Volume changes reach the backend at once, even before anything plays, while setting a clip sends
// nothing. The play and one-shot calls also carry the source's current volume.
TEST_F(AudioSourceTest, ForwardsToTheBackendBySource) {
    std::vector<std::string> calls;
    audio().setBackend(std::make_unique<RecordingBackend>(calls));
    auto& a = source("a", true);
    auto& b = source("b", false);
    a.setClip(scrub);
    a.setVolume(0.5f);
    a.play();
    b.setVolume(7);  // clamped
    b.playOneShot(pop);
    a.stop();
    audio().pauseAll();
    audio().resumeAll();
    std::string ida = std::to_string(a.sourceId()), idb = std::to_string(b.sourceId());
    EXPECT_NE(ida, idb);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"volume " + ida + " 50", "play " + ida + " scrub loop 50",
                                        "volume " + idb + " 100", "oneShot " + idb + " pop 100",
                                        "stop " + ida, "pause", "resume"}));
}

TEST_F(AudioSourceTest, DestroyingOrHidingAPlayingSourceStopsIt) {
    auto& loop = source("Loop", true);
    auto& once = source("Once", false);
    auto& quiet = source("Quiet", false);
    loop.setClip(scrub);
    once.setClip(pop);
    loop.play();
    once.play();
    run(0.05);
    // Drops the two play events. Only 0.05 s has passed, so the 0.1 s clip is still playing and
    // hiding its source has something to stop.
    events();
    engine.destroy(loop.object());   // at the end of frame 6
    once.object().setActive(false);  // now, after frame 5
    // Never played, so its destruction must add no event.
    engine.destroy(quiet.object());
    engine.frame(0.01);
    // The order is that of the effects, not of the calls: hiding acts at once in frame 5, while
    // the destroy asked for earlier waits for the end of frame 6.
    EXPECT_EQ(events(),
              (std::vector<Ev>{{5, "stop", "pop", "Once"}, {6, "stopLoop", "scrub", "Loop"}}));
}

// The clip and loop flag are set after the component is added, and the automatic start in the
// first frame must still use them. The second source has a clip too, so only its switched-off flag
// keeps it silent.
TEST_F(AudioSourceTest, PlaysOnAwakeOnceSettingsAreIn) {
    auto& s = engine.createObject("BGMusic").add<AudioSource>();
    s.setClip(scrub);
    s.setLoop(true);
    auto& none = engine.createObject("none").add<AudioSource>();
    none.setPlayOnAwake(false);
    none.setClip(pop);
    engine.frame(0.01);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(events(), (std::vector<Ev>{{1, "loop", "scrub", "BGMusic"}}));
}

TEST_F(AudioSourceTest, BadCallsLogAndPlayNothing) {
    test::LogCapture log;
    auto& s = source("s", false);
    s.play();  // no clip
    s.playOneShot(nullptr);
    // With a clip in place, the last play can be refused only because the object is hidden. Each
    // of the three bad calls logs one line.
    s.setClip(pop);
    s.object().setActive(false);
    s.play();  // hidden
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(log.lines.size(), 3u);
}

// Music and the other sounds turned off apart: a muted source's main sound goes on silent, its
// one-shots are not played, a volume it is given stays unheard, and turning its kind on again
// brings back the volume it holds.
TEST_F(AudioSourceTest, AMutedKindStaysSilentWhateverVolumeItIsGiven) {
    std::vector<std::string> calls;
    audio().setBackend(std::make_unique<RecordingBackend>(calls));
    auto& music = source("Music", true);
    music.setMusic(true);
    music.setVolume(0.6f);
    auto& effects = source("Effects", false);
    effects.setVolume(0.5f);
    music.setClip(scrub);
    effects.setClip(pop);
    // Taken before the table, since the expected lines are built from these ids.
    const uint64_t m = music.sourceId(), e = effects.sourceId();
    auto id = [](uint64_t n) { return std::to_string(n); };
    struct Case {
        const char* what;
        bool musicOff, soundsOff;
        std::vector<std::string> heard;  // after: set both volumes to 0.5, play both, one-shot
    };
    const Case kCases[] = {
        {"both on",
         false,
         false,
         {"volume " + id(m) + " 50", "volume " + id(e) + " 50", "play " + id(m) + " scrub loop 50",
          "play " + id(e) + " pop once 50", "oneShot " + id(e) + " pop 50",
          "oneShot " + id(m) + " pop 50"}},
        {"music off",
         true,
         false,
         {"volume " + id(m) + " 0", "volume " + id(e) + " 50", "play " + id(m) + " scrub loop 0",
          "play " + id(e) + " pop once 50", "oneShot " + id(e) + " pop 50"}},
        {"sounds off",
         false,
         true,
         {"volume " + id(m) + " 50", "volume " + id(e) + " 0", "play " + id(m) + " scrub loop 50",
          "play " + id(e) + " pop once 0", "oneShot " + id(m) + " pop 50"}},
        {"both off",
         true,
         true,
         {"volume " + id(m) + " 0", "volume " + id(e) + " 0", "play " + id(m) + " scrub loop 0",
          "play " + id(e) + " pop once 0"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        audio().setMuted(c.musicOff, c.soundsOff);
        // Changing the mute state can itself send volume calls, as the end of this test shows, so
        // they are cleared before the row's own calls are compared.
        calls.clear();
        music.setVolume(0.5f);
        effects.setVolume(0.5f);
        music.play();
        effects.play();
        effects.playOneShot(pop);
        music.playOneShot(pop);
        EXPECT_EQ(calls, c.heard);
    }
    // Turned on again: each source is heard at the volume it holds, at once.
    calls.clear();
    // The last row left both kinds muted with 0.5 held by each source, so unmuting alone must send
    // 50 for both.
    audio().setMuted(false, false);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"volume " + id(m) + " 50", "volume " + id(e) + " 50"}));
    // A loop started while muted reports so to the driver.
    audio().setMuted(true, false);
    events();
    music.play();
    // Read raw because Ev drops the muted flag. The earlier events were thrown away, so the one
    // left is the music's new start.
    auto kept = audio().takeEvents();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].muted);
}

}  // namespace
}  // namespace tn
