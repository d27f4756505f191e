#pragma once
#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace tn {

// The way every button leaves a scene: wait 0.8 s, fade towards opaque, wait the fader's
// `FadingSpeed` in real time (a paused game still leaves), then go through the loading screen.
Routine fadeAndLoad(Engine& engine, int sceneNumber);

}  // namespace tn
