#pragma once
#include <vector>

#include "engine/core/assets.h"

namespace tn {

class Engine;

// Every sprite the running scene and the kept-alive objects may draw, each once: those of
// sprite renderers, UI images, particle systems and behaviours' sprite fields (swapped in at
// play), inactive objects and templates included.
std::vector<SpriteRef> sceneSprites(Engine& engine);
// Those of them that the scene shows now: live sprite renderers, images and particle systems.
std::vector<SpriteRef> shownSprites(Engine& engine);

}  // namespace tn
