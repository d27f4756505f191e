#pragma once
// Level measures shared by the synthesiser and the check. Samples are in full-scale units
// (1.0 is the largest 16-bit value).
#include <cstdint>
#include <vector>

namespace tn::sfx {

// Loudness is the RMS of the loudest 50 ms stretch: clips of different lengths (a 70 ms pop,
// a 1.5 s jingle) compare by how loud they sound while they sound.
constexpr double kLoudnessWindowSeconds = 0.05;

double dbFromGain(double gain);
double gainFromDb(double db);

double peak(const std::vector<double>& samples);
double rms(const std::vector<double>& samples);
double loudness(const std::vector<double>& samples);

std::vector<double> fullScale(const std::vector<int16_t>& samples);

}  // namespace tn::sfx
