#pragma once
#include <optional>
#include <string>

#include "engine/core/file_source.h"

namespace tn {

// The playing time in seconds of a PCM WAV file, from its header; none when the file is no
// readable WAV, or its sound is empty or longer than the file.
std::optional<float> wavLength(const FileSource& files, const std::string& path);

}  // namespace tn
