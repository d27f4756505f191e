/*
 * Writes and reads RIFF files through two little-endian helpers, put and get. encodeWav emits one
 * fixed header followed by the samples, while readWav walks the chunks in whatever order they
 * come, skips those it does not use and stops at the first data chunk.
 */
#include "tools/sfx/wav.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tn::sfx {
namespace {

// Low byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
void put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The caller must make sure that `at + bytes` lies within `in`. The unsigned char cast stops bytes
// from 0x80 up being sign-extended over the higher bits.
uint32_t get(const std::string& in, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

}  // namespace

std::string encodeWav(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. Two samples give 40, in a file of 48 bytes.
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);          // PCM
    put(out, 1, 2);          // mono
    put(out, kRate, 4);      // frames per second
    put(out, kRate * 2, 4);  // bytes per second
    put(out, 2, 2);          // bytes per frame
    put(out, 16, 2);         // bits per sample
    out += "data";
    put(out, dataBytes, 4);
    for (int16_t s : samples) put(out, static_cast<uint16_t>(s), 2);
    return out;
}

Wav readWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    std::stringstream buffer;
    buffer << file.rdbuf();
    const std::string in = buffer.str();
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error("not a WAV file");

    Wav wav;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= in.size();) {
        const std::string id = in.substr(at, 4);
        const size_t size = get(in, at + 4, 4);
        const size_t body = at + 8;
        if (body + size > in.size()) throw std::runtime_error("truncated " + id + " chunk");
        // The fields read here end at byte 16; a shorter format chunk is skipped like an unknown
        // one.
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(get(in, body, 2));
            wav.channels = static_cast<int>(get(in, body + 2, 2));
            wav.rate = static_cast<int>(get(in, body + 4, 4));
            wav.bits = static_cast<int>(get(in, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw std::runtime_error("data before format");
            // Other formats still return their header, with samples left empty.
            if (wav.format == 1 && wav.bits == 16) {
                wav.samples.resize(size / 2);
                for (size_t i = 0; i < wav.samples.size(); ++i)
                    wav.samples[i] = static_cast<int16_t>(get(in, body + 2 * i, 2));
            }
            return wav;
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    throw std::runtime_error("no data chunk");
}

}  // namespace tn::sfx
