// A room's file that reaches into the room next door: the include check refuses it, while its
// own room, what the rooms share and the shell pass.
#include "rooms/core/room_controller.h"
#include "rooms/kitchen/kitchen_script.h"
#include "rooms/lounge/lounge_script.h"
#include "shell/sound_manager.h"
