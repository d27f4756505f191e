#pragma once
// 16-bit PCM WAV files: the clips the game plays.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tn::sfx {

constexpr int kRate = 44100;

struct Wav {
    int format = 1;  // 1: integer PCM
    int channels = 1;
    int rate = kRate;
    int bits = 16;
    std::vector<int16_t> samples;  // read only when the file is 16-bit PCM, channels interleaved
};

// The bytes of a mono 44.1 kHz 16-bit file holding `samples`.
std::string encodeWav(const std::vector<int16_t>& samples);

// Reads the header and, for 16-bit PCM, the samples. Throws std::runtime_error when the file
// is missing or is not a WAV file.
Wav readWav(const std::filesystem::path& path);

}  // namespace tn::sfx
