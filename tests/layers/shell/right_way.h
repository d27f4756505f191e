// A file of the shell that includes only its own layer, the engine and outside headers.
#pragma once
#include <vector>

#include "engine/core/log.h"
#include "shell/sound_manager.h"
#include "unrelated.h"
