/*
 * Converts between gain and decibels and measures peak, RMS and loudness over plain sample lists.
 * The measures return gains, which callers turn into decibels with dbFromGain.
 */
#include "tools/sfx/levels.h"

#include <algorithm>
#include <cmath>

#include "tools/sfx/wav.h"

namespace tn::sfx {

double dbFromGain(double gain) {
    // The floor keeps silence finite, at -240 dB.
    return 20.0 * std::log10(std::max(gain, 1e-12));
}

double gainFromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

double peak(const std::vector<double>& samples) {
    double top = 0;
    for (double s : samples) top = std::max(top, std::abs(s));
    return top;
}

double rms(const std::vector<double>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (double s : samples) sum += s * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

double loudness(const std::vector<double>& samples) {
    // 50 ms is 2205 samples; a shorter clip is measured over its whole length.
    const size_t window = std::min<size_t>(samples.size(), kLoudnessWindowSeconds * kRate);
    if (window == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < window; ++i) sum += samples[i] * samples[i];
    double loudest = sum;
    for (size_t i = window; i < samples.size(); ++i) {
        // Adding the newest square and dropping the oldest slides the window without summing it
        // again.
        sum += samples[i] * samples[i] - samples[i - window] * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
}

std::vector<double> fullScale(const std::vector<int16_t>& samples) {
    std::vector<double> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = samples[i] / 32767.0;
    return out;
}

}  // namespace tn::sfx
