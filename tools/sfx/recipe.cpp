/*
 * Parses recipe text into Recipe values and rejects bad input with a std::runtime_error.
 * parseRecipe cuts each line into words and hands them to clipLine or voiceLine, which read values
 * through small parsers that enforce ranges. Voice lines change the voice added last, so line
 * order matters, while rules that need the whole text are tested after the last line. Errors gain
 * context on the way out: parseRecipe adds the line number and loadRecipes the file name.
 */
#include "tools/sfx/recipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tn::sfx {
namespace {

using Words = std::vector<std::string_view>;

// Returns views into the line, so the text must outlive the words. Carriage returns count as
// blanks, which lets files with CRLF line ends parse the same.
Words split(std::string_view line) {
    Words words;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return words;
        const size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// Needs at least the keyword in words, because the size minus one would wrap round on an empty
// list; parseRecipe skips blank lines first.
void expectValues(const Words& words, size_t least, size_t most) {
    const size_t values = words.size() - 1;
    if (values < least || values > most)
        throw std::runtime_error(std::string(words[0]) + ": wrong number of values");
}

double number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what rejects 3x.
    // It also accepts inf and nan, which isfinite turns away.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw std::runtime_error("not a number: " + std::string(word));
    return value;
}

double nonNegative(std::string_view word) {
    const double value = number(word);
    if (value < 0) throw std::runtime_error("must not be negative: " + std::string(word));
    return value;
}

double positive(std::string_view word) {
    const double value = number(word);
    if (value <= 0) throw std::runtime_error("must be above zero: " + std::string(word));
    return value;
}

double fraction(std::string_view word) {
    const double value = nonNegative(word);
    if (value > 1) throw std::runtime_error("must be 0..1: " + std::string(word));
    return value;
}

// A note of the house key or a frequency in Hz.
double pitch(std::string_view word) {
    // The first character decides: C4 goes to noteHz, 261.6 to positive. The cast is needed
    // because isalpha is undefined for negative char values.
    return std::isalpha(static_cast<unsigned char>(word[0])) ? noteHz(word) : positive(word);
}

// Parses both ends with the function the caller passes. Callers pass pitch or positive, which
// return values above zero, so Glide::at can divide by from and raise the ratio to a power.
Glide glide(const Words& words, double (*value)(std::string_view)) {
    expectValues(words, 1, 3);
    if (words.size() == 3) throw std::runtime_error(std::string(words[0]) + ": glide needs a time");
    const double from = value(words[1]);
    if (words.size() == 2) return {from, from, 0};
    return {from, value(words[2]), positive(words[3])};
}

Note note(std::string_view word) {
    Note n;
    const size_t star = word.find('*');
    if (star != std::string_view::npos) {
        // C5*3 gives 3 steps and leaves C5 as the word; -*2 is a rest of two steps. Without a star
        // the note keeps its default of one step.
        n.steps = positive(word.substr(star + 1));
        word = word.substr(0, star);
    }
    n.hz = word == "-" ? 0 : noteHz(word);
    return n;
}

void clipLine(Recipe& recipe, const Words& words) {
    const std::string_view key = words[0];
    expectValues(words, 1, 1);
    if (key == "kind") {
        const std::string_view kind = words[1];
        if (kind == "click")
            recipe.kind = Kind::Click;
        else if (kind == "shot")
            recipe.kind = Kind::Shot;
        else if (kind == "loop")
            recipe.kind = Kind::Loop;
        else
            throw std::runtime_error("unknown kind: " + std::string(kind));
    } else if (key == "length") {
        recipe.seconds = positive(words[1]);
    } else {
        recipe.gainDb = number(words[1]);
    }
}

void voiceLine(Voice& voice, const Words& words) {
    const std::string_view key = words[0];
    if (key == "wave") {
        expectValues(words, 1, 1);
        const std::string_view wave = words[1];
        if (wave == "sine")
            voice.wave = Wave::Sine;
        else if (wave == "triangle")
            voice.wave = Wave::Triangle;
        else if (wave == "square")
            voice.wave = Wave::Square;
        else if (wave == "noise")
            voice.wave = Wave::Noise;
        else
            throw std::runtime_error("unknown wave: " + std::string(wave));
    } else if (key == "pitch") {
        voice.pitch = glide(words, pitch);
    } else if (key == "notes") {
        // The step takes one of the values, so a tune has 1 to 255 notes. A second notes line
        // replaces the first tune.
        expectValues(words, 2, 256);
        voice.step = positive(words[1]);
        voice.notes.clear();
        for (size_t i = 2; i < words.size(); ++i) voice.notes.push_back(note(words[i]));
    } else if (key == "at") {
        expectValues(words, 1, 1);
        voice.at = nonNegative(words[1]);
    } else if (key == "adsr") {
        expectValues(words, 4, 4);
        voice.enveloped = true;
        // The order matches the fields of Envelope. Sustain is a level and so is held to 0..1,
        // while the three times only have to be non-negative.
        voice.envelope = {nonNegative(words[1]), nonNegative(words[2]), fraction(words[3]),
                          nonNegative(words[4])};
    } else if (key == "hold") {
        expectValues(words, 1, 1);
        // Negative input must be refused because a negative hold means that the default applies.
        voice.hold = nonNegative(words[1]);
    } else if (key == "level") {
        expectValues(words, 1, 1);
        voice.levelDb = number(words[1]);
    } else if (key == "lowpass") {
        voice.lowpass = glide(words, positive);
    } else if (key == "highpass") {
        expectValues(words, 1, 1);
        voice.highpassHz = positive(words[1]);
    } else if (key == "tremolo") {
        expectValues(words, 2, 2);
        voice.tremoloHz = positive(words[1]);
        voice.tremoloDepth = fraction(words[2]);
    } else if (key == "vibrato") {
        expectValues(words, 2, 2);
        voice.vibratoHz = positive(words[1]);
        voice.vibratoCents = nonNegative(words[2]);
    } else {
        throw std::runtime_error("unknown keyword: " + std::string(key));
    }
}

}  // namespace

// Equal times multiply the value by equal factors: from 400 to 100 over 1 s gives 200 at 0.5 s.
// Times before zero give the starting value.
double Glide::at(double t) const {
    if (seconds <= 0 || t >= seconds) return to;
    return from * std::pow(to / from, std::max(t, 0.0) / seconds);
}

double noteHz(std::string_view note) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    static constexpr bool kInKey[12] = {true,  false, true,  false, true,  false,
                                        false, true,  false, true,  false, false};
    const char letter = note.empty() ? '?' : note[0];
    if (letter < 'A' || letter > 'G') throw std::runtime_error("not a note: " + std::string(note));
    int semitone = kSemitone[letter - 'A'];
    size_t at = 1;
    if (at < note.size() && (note[at] == '#' || note[at] == 'b'))
        semitone += note[at++] == '#' ? 1 : -1;
    int octave = 0;
    const auto [end, error] = std::from_chars(note.data() + at, note.data() + note.size(), octave);
    if (at == note.size() || error != std::errc() || end != note.data() + note.size())
        throw std::runtime_error("not a note: " + std::string(note));
    // Cb gives semitone -1, so 12 is added before the remainder to keep the index in range; it
    // becomes 11, which is outside the key. The test is on sound, not spelling: Fb4 passes as E4.
    if (!kInKey[(semitone + 12) % 12])
        throw std::runtime_error("note " + std::string(note) + " is outside the key (C D E G A)");
    // MIDI numbering puts A4 at 69: 12 * 5 + 9 gives 69 and so 440 Hz. C5 is 72, three semitones
    // higher, about 523.3 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipe parseRecipe(std::string name, std::string_view text) {
    Recipe recipe;
    recipe.name = std::move(name);
    int lineNumber = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Cuts at the first '#' wherever it stands, even inside a word. Without one, find gives
        // npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        const Words words = split(line);
        if (words.empty()) continue;
        try {
            const std::string_view key = words[0];
            if (key == "voice") {
                expectValues(words, 0, 0);
                recipe.voices.emplace_back();
            } else if (key == "kind" || key == "length" || key == "gain") {
                if (!recipe.voices.empty())
                    throw std::runtime_error(std::string(key) + " belongs before the first voice");
                clipLine(recipe, words);
            } else if (recipe.voices.empty()) {
                throw std::runtime_error(std::string(key) + " needs a voice line before it");
            } else {
                voiceLine(recipe.voices.back(), words);
            }
        } catch (const std::runtime_error& e) {
            throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + e.what());
        }
    }
    if (recipe.seconds <= 0) throw std::runtime_error("no length");
    if (recipe.voices.empty()) throw std::runtime_error("no voice");
    // Tested only now because adsr may come after notes within a voice.
    for (const Voice& voice : recipe.voices)
        if (!voice.notes.empty() && !voice.enveloped)
            throw std::runtime_error("a voice with notes needs an adsr");
    return recipe;
}

std::vector<Recipe> loadRecipes(const std::filesystem::path& dir) {
    std::vector<Recipe> recipes;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".sfx") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        try {
            recipes.push_back(parseRecipe(entry.path().stem().string(), text.str()));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(entry.path().filename().string() + ": " + e.what());
        }
    }
    // Directory iteration has no fixed order, so the sort makes the result repeatable.
    std::sort(recipes.begin(), recipes.end(),
              [](const Recipe& a, const Recipe& b) { return a.name < b.name; });
    return recipes;
}

}  // namespace tn::sfx
