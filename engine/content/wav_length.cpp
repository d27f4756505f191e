#include "engine/content/wav_length.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace tn {
namespace {

uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

std::optional<float> wavLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    uint32_t byteRate = 0;
    // Chunks: an id and a size, then the body padded to an even length.
    unsigned char head[8];
    while (in.read(reinterpret_cast<char*>(head), 8)) {
        uint32_t size = le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            byteRate = le32(fmt + 8);
            in.seekg(std::streamoff(size) - 16 + std::streamoff(size & 1), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // The header is trusted only as far as the file really goes.
            if (byteRate == 0 || size == 0 || std::streamoff(size) > fileSize - in.tellg())
                return std::nullopt;
            return float(double(size) / byteRate);
        } else {
            in.seekg(std::streamoff(size) + std::streamoff(size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace tn
