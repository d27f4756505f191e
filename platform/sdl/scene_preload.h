#pragma once
#include <string>

#include "engine/core/system.h"

// Makes the pictures of every scene as it starts, so that a picture that cannot be drawn is an
// error at load rather than a blank sprite at play; the scene's fade-in waits for those still
// being made.
namespace tn {

class Engine;
class SdlRenderer;

class ScenePreload : public System {
public:
    // Null: no renderer, nothing to make. A new renderer also forgets an earlier error.
    void attach(Engine* engine, SdlRenderer* renderer);
    void sceneStarted() override;
    // The first picture that could not be made, as one line; empty when all could.
    const std::string& error() const { return error_; }

private:
    Engine* engine_ = nullptr;
    SdlRenderer* renderer_ = nullptr;
    std::string error_;
};

}  // namespace tn
