/*
 * Feeds the sound clip checker with synthesized signals and small temporary folders, and compares
 * its findings with expected text. The helpers build samples as doubles with 1.0 as full scale,
 * and wav() turns them into 16-bit clips for checkClip. The table test looks for a phrase inside
 * the joined problems, so a phrase can be just a part of the message. The folder tests write clips
 * and recipes first, then run checkDir and compare its reports by clip name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>

#include "tools/sfx/check.h"

namespace tn::sfx {
namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;

// The phase counts in cycles, not radians: 0.1 starts a tenth of a cycle in. An amplitude above 1
// is allowed here and is cut off later by wav().
std::vector<double> tone(double hz, double seconds, double amplitude, double phase = 0) {
    std::vector<double> x(static_cast<size_t>(std::lround(seconds * kRate)));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = amplitude * std::sin(2 * kPi * (hz * static_cast<double>(i) / kRate + phase));
    return x;
}

// Raised-cosine fades at both ends. 0.005 s is 220 samples at 44100 Hz, with a gain of 0 at the
// outermost sample and 0.5 at the 110th step inwards. The signal must be at least as long as one
// fade, since both ends are written by index.
std::vector<double> faded(std::vector<double> x, double seconds) {
    const size_t n = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < n; ++i) {
        const double gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n);
        x[i] *= gain;
        x[x.size() - 1 - i] *= gain;
    }
    return x;
}

// Low-passed noise, one second long. A periodic loop runs the filter round the same second
// twice, keeping the second round, so that its end leads into its start; otherwise the second
// is cut out of a longer stream.
std::vector<double> noiseLoop(bool periodic) {
    // The fixed seed gives the same noise on every run, so the results of both noise cases are
    // repeatable.
    std::mt19937 gen(7);
    std::vector<double> raw(2 * kRate);
    for (double& s : raw) s = static_cast<double>(gen()) / gen.max() - 0.5;
    std::vector<double> x(kRate);
    double low = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        // Each step moves 2% of the way to the input, so the filter forgets its start within a few
        // hundred samples. By the second round of periodic input it has settled, and that round
        // ends in the state it began with.
        low += 0.02 * ((periodic ? raw[i % kRate] : raw[i]) - low);
        if (i >= kRate) x[i - kRate] = low * 4;
    }
    return x;
}

// Clamping must come before the cast, because a tone of amplitude 1.4 rounds to 45874 at its
// crest, which 16 bits cannot hold; it becomes 32767. The header fields keep their defaults, which
// have to be the format checkClip accepts.
Wav wav(const std::vector<double>& x) {
    Wav w;
    for (double s : x)
        w.samples.push_back(
            static_cast<int16_t>(std::clamp(std::lround(s * 32767), -32768L, 32767L)));
    return w;
}

struct Case {
    const char* name;
    Kind kind;
    std::function<Wav()> make;
    const char* problem;  // empty: passes
};

// The loop tones differ only in where one second ends. 441 Hz fits whole cycles; 440.25 Hz stops
// near a crest while the start is at zero, a jump; 440.5 Hz stops near zero but falling while the
// start rises, so only the slope breaks.
const Case kCases[] = {
    {"faded tone", Kind::Shot, [] { return wav(faded(tone(440, 0.3, 0.3), 0.005)); }, ""},
    {"clipped tone", Kind::Shot, [] { return wav(faded(tone(440, 0.3, 1.4), 0.005)); },
     "clipped samples"},
    {"loud tone", Kind::Shot, [] { return wav(faded(tone(440, 0.3, 0.9), 0.005)); },
     "peak -0.9 dBFS"},
    {"tone without fades", Kind::Shot, [] { return wav(tone(440, 0.3, 0.3)); },
     "no 5 ms fade at the start"},
    {"tone cut at the end", Kind::Shot,
     [] {
         // Dropping 1000 samples removes the whole 220-sample fade at the end and leaves the one
         // at the start.
         std::vector<double> x = faded(tone(440, 0.4, 0.3), 0.005);
         x.resize(x.size() - 1000);
         return wav(x);
     },
     "no 5 ms fade at the end"},
    {"tone with 1 ms fades", Kind::Shot, [] { return wav(faded(tone(440, 0.3, 0.3), 0.001)); },
     "no 5 ms fade"},
    {"tone starting at its crest", Kind::Shot,
     [] {
         std::vector<double> x = faded(tone(440, 0.3, 0.3), 0.005);
         x[0] = 0.3;
         return wav(x);
     },
     "start sample at 0.3000"},
    {"short click", Kind::Click, [] { return wav(faded(tone(880, 0.1, 0.3), 0.005)); }, ""},
    {"long click", Kind::Click, [] { return wav(faded(tone(880, 0.2, 0.3), 0.005)); },
     "0.200 s long"},
    {"whole cycles", Kind::Loop, [] { return wav(tone(441, 1, 0.3, 0.1)); }, ""},
    {"a quarter cycle short", Kind::Loop, [] { return wav(tone(440.25, 1, 0.3)); }, "seam jumps"},
    {"half a cycle, meeting at zero", Kind::Loop, [] { return wav(tone(440.5, 1, 0.3)); },
     "seam bends"},
    {"periodic noise", Kind::Loop, [] { return wav(noiseLoop(true)); }, ""},
    {"noise cut from a stream", Kind::Loop, [] { return wav(noiseLoop(false)); }, "seam jumps"},
    {"stereo", Kind::Shot,
     [] {
         Wav w = wav(faded(tone(440, 0.3, 0.3), 0.005));
         // Only the header changes: checkClip must object to it before it looks at the samples.
         w.channels = 2;
         return w;
     },
     "2 channels"},
    {"22 kHz", Kind::Shot,
     [] {
         Wav w = wav(faded(tone(440, 0.3, 0.3), 0.005));
         w.rate = 22050;
         return w;
     },
     "22050 Hz"},
    {"empty", Kind::Shot, [] { return Wav{}; }, "empty"},
};

// Each problem is followed by "; ", the last one too, so expected texts end that way and no
// problems give an empty text.
std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += p + "; ";
    return text;
}

TEST(SfxCheck, MeasuresEachRule) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ClipReport report = checkClip("clip", c.make(), c.kind);
        const std::string problems = joined(report.problems);
        // An empty phrase would be found in any text, so a case meant to pass is compared whole.
        if (*c.problem == '\0')
            EXPECT_EQ(problems, "");
        else
            EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    }
}

// A sine of amplitude 0.5 peaks at 20 log10(0.5) = -6.02 dB, and its RMS lies 3.01 dB lower. At
// 441 Hz a cycle is exactly 100 samples, so sample 25 hits the crest.
TEST(SfxCheck, ReportsLevels) {
    const ClipReport report = checkClip("clip", wav(tone(441, 1, 0.5)), Kind::Loop);
    EXPECT_NEAR(report.seconds, 1.0, 1e-9);
    EXPECT_NEAR(report.peakDb, -6.02, 0.01);
    EXPECT_NEAR(report.rmsDb, -9.03, 0.01);
    EXPECT_NEAR(report.loudnessDb, -9.03, 0.05);
}

class SfxCheckDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders; a
        // leftover folder with the same id is removed first.
        dir = fs::temp_directory_path() / ("tn-sfx-check-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "recipes");
    }
    void TearDown() override { fs::remove_all(dir); }

    void clip(const std::string& name, const std::vector<double>& x) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // checkDir reads it.
        std::ofstream(dir / (name + ".wav"), std::ios::binary) << encodeWav(wav(x).samples);
    }
    void recipe(const std::string& name, const std::string& kind) const {
        std::ofstream(dir / "recipes" / (name + ".sfx"))
            << "kind " << kind << "\nlength 1\nvoice\n";
    }
    std::map<std::string, std::string> problems() const {
        std::map<std::string, std::string> out;
        for (const ClipReport& report : checkDir(dir)) out[report.name] = joined(report.problems);
        return out;
    }

    fs::path dir;
};

// The five clips with recipes measure about -23, -17, -17, -17 and -15 dB, so the median is -17.
// Halving the amplitude puts "quiet" 6 dB below it, while "hum_loop", 2 dB above, is within the
// tolerance.
TEST_F(SfxCheckDir, PairsClipsWithRecipesAndComparesLoudness) {
    const std::vector<double> shot = faded(tone(440, 0.3, 0.2), 0.005);
    for (const char* name : {"a", "b", "c"}) {
        recipe(name, "shot");
        clip(name, shot);
    }
    recipe("quiet", "shot");
    clip("quiet", faded(tone(440, 0.3, 0.2 / 2), 0.005));  // -6 dB
    recipe("hum_loop", "loop");
    clip("hum_loop", tone(441, 1, 0.25));
    recipe("unmade", "shot");
    clip("stray", shot);

    const std::map<std::string, std::string> expected = {
        {"a", ""},
        {"b", ""},
        {"c", ""},
        {"hum_loop", ""},
        {"quiet", "loudness -23.0 dBFS, -6.0 dB off the median -17.0; "},
        {"stray", "no recipe; "},
        {"unmade", "no clip; "},
    };
    EXPECT_EQ(problems(), expected);
}

// The reader's exception must end up as a problem of that one clip instead of leaving checkDir.
TEST_F(SfxCheckDir, ReportsAFileThatIsNotAWav) {
    recipe("broken", "shot");
    std::ofstream(dir / "broken.wav") << "not a sound";
    EXPECT_EQ(problems()["broken"], "not a WAV file; ");
}

}  // namespace
}  // namespace tn::sfx
