#include "engine/content/wav_length.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tn {
namespace {

uint32_t le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

}  // namespace

std::optional<float> wavLength(const FileSource& files, const std::string& path) {
    const std::optional<std::string> read = files.read(path);
    if (!read) return std::nullopt;
    const std::string_view file = *read;
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE")
        return std::nullopt;
    uint32_t byteRate = 0;
    // Chunks: an id and a size, then the body padded to an even length.
    for (size_t at = 12; file.size() - at >= 8;) {
        const std::string_view id = file.substr(at, 4);
        const uint64_t size = le32(file.data() + at + 4);
        at += 8;
        const size_t left = file.size() - at;
        if (id == "fmt ") {
            if (size < 16 || left < 16) return std::nullopt;
            byteRate = le32(file.data() + at + 8);
        } else if (id == "data") {
            // The header is trusted only as far as the file really goes.
            if (byteRate == 0 || size == 0 || size > left) return std::nullopt;
            return float(double(size) / byteRate);
        }
        const uint64_t skip = size + (size & 1);
        if (skip >= left) break;
        at += size_t(skip);
    }
    return std::nullopt;
}

}  // namespace tn
