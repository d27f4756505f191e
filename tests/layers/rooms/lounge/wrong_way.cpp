// A file of the rooms that reaches sideways into the front end: the include check refuses it.
#include "engine/core/log.h"
#include "frontend/loading_scene.h"
#include "rooms/lounge/lounge_script.h"
#include "shell/sound_manager.h"
