#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sorting_layers.h"

namespace tn {

// How a particle system emits and how its particles live.
struct ParticleSettings {
    int burstCount = 0;                      // particles at the start of each cycle
    float rate = 0;                          // particles per second while emitting
    float duration = 1;                      // seconds of one emission cycle
    bool loop = false;                       // start a new cycle when one ends
    bool playOnAwake = true;                 // play in the first frame the object is live
    float lifetime = 1;                      // seconds
    float speedMin = 1, speedMax = 1;        // world units per second
    float direction = 90;                    // degrees, counter-clockwise from +x
    float spread = 360;                      // degrees of the emission cone around `direction`
    float gravity = 0;                       // world units per second², pulling towards -y
    float startSize = 0.2f, endSize = 0.2f;  // scale of the sprite over a particle's life
    Color startColor, endColor;
    SpriteRef sprite;
    std::string sortingLayer = SortingLayers::defaultLayer();
    int sortingOrder = 0;
    int maxParticles = 1000;  // emissions beyond this are dropped
};

struct Particle {
    Vec2 position;  // world units; a particle stays where it was emitted
    Vec2 velocity;
    float age = 0;
    float size = 0;
    Color color;
};

// Emits particles at its object's world position. The render system simulates it once per
// frame with scaled time; chance comes from the engine's seeded random.
class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    static constexpr const char* kTypeName = "ParticleSystem";

    ParticleSettings settings;

    // Starts a cycle: the burst now, then the rate until the cycle ends.
    void play();
    // Stops emitting; live particles finish their lives.
    void stop();
    // Removes every particle.
    void clear();
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void simulate(float dt);

protected:
    void onAttach() override;
    void onLiveChanged(bool live) override;

private:
    void emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool awoken_ = false;
    bool awakePending_ = false;  // play on awake at the next simulation, settings filled in
    float cycleTime_ = 0;
    float pending_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace tn
