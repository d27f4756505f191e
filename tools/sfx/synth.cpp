/*
 * Renders a recipe voice by voice, sums the voices and scales the sum to 16-bit samples. For each
 * voice, events lays out timed notes, and VoiceRenderer adds their waves into one buffer, then
 * filters and levels it. The mix is cut to one period or faded at the ends before it is measured,
 * because the loudness that sets the scale must be that of the samples that are kept.
 */
#include "tools/sfx/synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/sfx/levels.h"
#include "tools/sfx/wav.h"

namespace tn::sfx {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSquareSoftness = 2.5;  // how hard the rounded square is driven

// splitmix64: a small generator whose output is fixed by its seed on every platform.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    double next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) / 4503599627370496.0 - 1.0;  // [-1, 1)
    }

private:
    uint64_t state_;
};

// Mixes in the voice's index so that two noise voices of one clip differ. Renaming a clip or
// moving a voice within its recipe changes the noise.
uint64_t seedFor(const std::string& clip, size_t voice) {
    uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : clip) hash = (hash ^ c) * 0x100000001b3ull;
    return hash ^ ((voice + 1) * 0x9e3779b97f4a7c15ull);
}

// Phase counts cycles, not radians. The waves start at 0 and rise: the triangle gives 0 at phase
// 0, 1 at 0.25 and -1 at 0.75. Noise does not come here, since play reads it from table_.
double oscillator(Wave wave, double phase) {
    switch (wave) {
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
        case Wave::Square:
            return std::tanh(kSquareSoftness * std::sin(2 * kPi * phase)) /
                   std::tanh(kSquareSoftness);
        default:
            return std::sin(2 * kPi * phase);
    }
}

// Level of a note `t` seconds after its start, released `gate` seconds after its start.
double envelopeAt(const Envelope& e, double gate, double t) {
    const auto held = [&e](double t) {
        if (t < e.attack) return std::pow(std::sin(kPi / 2 * t / e.attack), 2);
        t -= e.attack;
        if (t < e.decay) return e.sustain + (1 - e.sustain) * std::pow(1 - t / e.decay, 2);
        return e.sustain;
    };
    if (t < gate) return held(t);
    const double u = e.release > 0 ? (t - gate) / e.release : 1;
    // The release falls from the level reached at the gate, so a note let go during its attack
    // does not jump. From a level of 0.5, halfway through the release gives 0.5 * 0.25 = 0.125.
    return u < 1 ? held(gate) * std::pow(1 - u, 2) : 0;
}

struct Event {
    double start = 0;  // seconds
    double gate = -1;  // < 0: sounds to the end of the clip
    Glide pitch;
};

std::vector<Event> events(const Voice& voice) {
    if (voice.notes.empty()) {
        const Envelope& e = voice.envelope;
        const double gate = !voice.enveloped  ? -1
                            : voice.hold >= 0 ? voice.hold
                                              : e.attack + e.decay;
        return {{voice.at, gate, voice.pitch}};
    }
    std::vector<Event> tune;
    double t = voice.at;
    for (const Note& note : voice.notes) {
        const double length = note.steps * voice.step;
        // A rest only moves time on. With a step of 0.2, C5*3 - E5 starts C5 at 0 with a gate of
        // 0.6 and E5 at 0.8. The release comes after the gate and so overlaps the next note.
        if (note.hz > 0) tune.push_back({t, length, {note.hz, note.hz, 0}});
        t += length;
    }
    return tune;
}

// A clip is rendered as `total` samples; a loop as two periods of which the second is kept,
// so that notes ringing past the end and the filters' memory wrap round into its start.
class VoiceRenderer {
public:
    VoiceRenderer(const Recipe& recipe, const Voice& voice, size_t index, size_t period)
        : voice_(voice),
          loop_(recipe.kind == Kind::Loop),
          period_(period),
          out_(loop_ ? 2 * period : period) {
        if (voice.wave == Wave::Noise) {
            Noise noise(seedFor(recipe.name, index));
            table_.resize(period);
            for (double& s : table_) s = noise.next();
        }
    }

    std::vector<double> render() {
        // An enveloped voice is played in both periods so that its tails from the first reach into
        // the second. A steady voice already runs to the end of the buffer.
        const int repeats = loop_ && voice_.enveloped ? 2 : 1;
        for (const Event& event : events(voice_))
            for (int p = 0; p < repeats; ++p) play(event, toSamples(event.start) + p * period_);
        lowpass();
        highpass();
        tremolo();
        for (double& s : out_) s *= gainFromDb(voice_.levelDb);
        return std::move(out_);
    }

private:
    static size_t toSamples(double seconds) {
        return static_cast<size_t>(std::lround(seconds * kRate));
    }

    // In a loop, a rate that repeats a whole number of times per period, so the clip meets
    // itself at the seam.
    double fitted(double hz) const {
        if (!loop_) return hz;
        const double period = static_cast<double>(period_) / kRate;
        // In a 2 s loop 440.3 Hz makes 880.6 cycles, rounded to 881, so 440.5 Hz is used. At least
        // one cycle is kept.
        return std::max(1.0, std::round(hz * period)) / period;
    }

    void play(const Event& event, size_t start) {
        const double release = voice_.enveloped ? voice_.envelope.release : 0;
        const size_t end = event.gate < 0
                               ? out_.size()
                               : std::min(out_.size(), start + toSamples(event.gate + release));
        const double vibrato = std::pow(2.0, voice_.vibratoCents / 1200) - 1;
        const double vibratoHz = fitted(voice_.vibratoHz);
        double phase = 0;
        for (size_t i = start; i < end; ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            // Gated notes keep their exact pitch because their envelope fades them out; a steady
            // voice runs across the seam and must fit the period.
            double hz = event.gate < 0 ? fitted(event.pitch.at(t)) : event.pitch.at(t);
            hz *= 1 + vibrato * std::sin(2 * kPi * vibratoHz * t);
            const double value =
                voice_.wave == Wave::Noise ? table_[i % period_] : oscillator(voice_.wave, phase);
            // Adding up the phase keeps the wave unbroken while hz changes; computing it from hz *
            // t would make it jump.
            phase += hz / kRate;
            phase -= std::floor(phase);
            out_[i] += value * (voice_.enveloped ? envelopeAt(voice_.envelope, event.gate, t) : 1);
        }
    }

    static double onePole(double hz) {
        return 1 - std::exp(-2 * kPi * std::min(hz, 0.45 * kRate) / kRate);
    }

    void lowpass() {
        if (voice_.lowpass.from <= 0) return;
        const double period = static_cast<double>(period_) / kRate;
        double a = 0, b = 0;
        for (size_t i = 0; i < out_.size(); ++i) {
            double t = static_cast<double>(i) / kRate - voice_.at;
            // The sweep starts with the voice, and in a loop restarts there each period. Two
            // periods are added because fmod keeps the sign: with a period of 2 and at 0.5, the
            // first sample gives 3.5 and so 1.5.
            if (loop_) t = std::fmod(t + 2 * period, period);
            const double k = onePole(voice_.lowpass.at(t));
            a += k * (out_[i] - a);
            b += k * (a - b);
            out_[i] = b;
        }
    }

    void highpass() {
        if (voice_.highpassHz <= 0) return;
        const double k = onePole(voice_.highpassHz);
        double low = 0;
        for (double& s : out_) {
            low += k * (s - low);
            s -= low;
        }
    }

    void tremolo() {
        if (voice_.tremoloDepth <= 0) return;
        const double hz = fitted(voice_.tremoloHz);
        for (size_t i = 0; i < out_.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The gain starts at 1 and dips to 1 - depth: a depth of 0.4 swings between 1 and 0.6.
            out_[i] *= 1 - voice_.tremoloDepth * (0.5 - 0.5 * std::cos(2 * kPi * hz * t));
        }
    }

    const Voice& voice_;
    // Must stay declared before out_, whose size is computed from it.
    const bool loop_;
    const size_t period_;
    std::vector<double> table_;  // noise, repeating every period
    std::vector<double> out_;
};

void fadeEnds(std::vector<double>& clip) {
    const size_t fade = static_cast<size_t>(std::lround(kFadeSeconds * kRate));
    for (size_t i = 0; i < fade; ++i) {
        const double gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fade);
        clip[i] *= gain;
        clip[clip.size() - 1 - i] *= gain;
    }
}

}  // namespace

std::vector<int16_t> render(const Recipe& recipe) {
    const size_t period = static_cast<size_t>(std::lround(recipe.seconds * kRate));
    // The minimum of 20 ms, or 882 samples, leaves room for both fades without overlap, so
    // fadeEnds stays inside the clip.
    if (period < 4 * kFadeSeconds * kRate) throw std::runtime_error("too short");
    const bool loop = recipe.kind == Kind::Loop;
    std::vector<double> mix(loop ? 2 * period : period);
    for (size_t v = 0; v < recipe.voices.size(); ++v) {
        const std::vector<double> voice =
            VoiceRenderer(recipe, recipe.voices[v], v, period).render();
        for (size_t i = 0; i < mix.size(); ++i) mix[i] += voice[i];
    }
    if (loop)
        mix.erase(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(period));
    else
        fadeEnds(mix);

    const double level = loudness(mix);
    if (level <= 0) throw std::runtime_error("silent");
    // With a recipe gain of 0 the target is -20 dB, a factor of 0.1, so a level of 0.25 gives a
    // scale of 0.4.
    const double scale = gainFromDb(kHouseLoudnessDb + recipe.gainDb) / level;
    std::vector<int16_t> samples(mix.size());
    // The clamp keeps the cast in range; a clamped sample is at full scale, so the peak test below
    // rejects the clip.
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] =
            static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale * 32767), -32767L, 32767L));
    const double top = dbFromGain(peak(fullScale(samples)));
    if (top > kPeakLimitDb)
        throw std::runtime_error("peak " + std::to_string(top) + " dBFS is over the limit");
    return samples;
}

}  // namespace tn::sfx
