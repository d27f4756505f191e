#pragma once
#include "engine/core/file_source.h"

// Content files read through SDL_RWops: on a phone a relative path is one of the package's
// assets (SDL opens it through the asset manager), elsewhere it is a file like any other.
namespace tn {

FileSourceRef sdlFiles();

}  // namespace tn
