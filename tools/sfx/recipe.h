#pragma once
// Sound recipes: the text files in content/sfx/recipes that tn_sfx turns into clips.
//
// One file per clip, <clip name>.sfx. A line is a keyword and its values; '#' starts a comment.
// The clip's own lines come first:
//   kind click|shot|loop   click: a one-shot under 0.15 s; shot: any other one-shot;
//                          loop: played over and over, so it must meet itself seamlessly
//   length SECONDS         the clip's length (a loop's period)
//   gain DB                loudness relative to the house level (default 0)
// then one or more voices, each starting with the line `voice`:
//   wave sine|triangle|square|noise   square is a rounded, soft square (default sine)
//   pitch P [P2 SECONDS]   steady pitch, or an exponential glide from P to P2; P is a note of
//                          the house key (C4, A5...) or a frequency in Hz
//   notes STEP N N ...     a tune: one note every STEP seconds, `-` a rest, `C5*3` held 3 steps
//   at SECONDS             when the voice (or its tune) starts (default 0)
//   adsr A D S R           envelope of every note: attack, decay and release times, sustain
//                          level 0..1; without it the voice plays steadily all through the clip
//   hold SECONDS           how long a voice without a tune is held before its release
//                          (default attack + decay)
//   level DB               the voice's share of the mix (default 0)
//   lowpass HZ [HZ2 SECONDS]  12 dB/octave low-pass, steady or swept
//   highpass HZ            6 dB/octave high-pass
//   tremolo HZ DEPTH       loudness wobble, DEPTH 0..1
//   vibrato HZ CENTS       pitch wobble
// Every note must be in the house key, C major pentatonic (C D E G A), so that all tunes sound
// like one family.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tn::sfx {

enum class Kind { Click, Shot, Loop };
enum class Wave { Sine, Triangle, Square, Noise };

// A value that glides exponentially from `from` to `to` over `seconds`, then stays.
struct Glide {
    double from = 0;
    double to = 0;
    double seconds = 0;
    double at(double t) const;
};

struct Note {
    double hz = 0;  // 0: a rest
    double steps = 1;
};

struct Envelope {
    double attack = 0;
    double decay = 0;
    double sustain = 0;
    double release = 0;
};

struct Voice {
    Wave wave = Wave::Sine;
    Glide pitch{440, 440, 0};
    double step = 0;
    std::vector<Note> notes;
    double at = 0;
    bool enveloped = false;
    Envelope envelope;
    double hold = -1;  // < 0: attack + decay
    double levelDb = 0;
    Glide lowpass{0, 0, 0};  // 0 Hz: none
    double highpassHz = 0;
    double tremoloHz = 0;
    double tremoloDepth = 0;
    double vibratoHz = 0;
    double vibratoCents = 0;
};

struct Recipe {
    std::string name;
    Kind kind = Kind::Shot;
    double seconds = 0;
    double gainDb = 0;
    std::vector<Voice> voices;
};

// Throws std::runtime_error naming the line at fault.
Recipe parseRecipe(std::string name, std::string_view text);
// Every <name>.sfx in `dir`, sorted by name. Throws naming the file at fault.
std::vector<Recipe> loadRecipes(const std::filesystem::path& dir);

// The frequency of a note of the house key such as "A4"; throws for notes outside the key.
double noteHz(std::string_view note);

}  // namespace tn::sfx
