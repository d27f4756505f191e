/*
 * Moves and ages particles step by step and emits new ones from a steady rate and from bursts at
 * cycle starts. Each simulate() call updates the existing particles, drops the expired ones and
 * only then emits for the elapsed time. Going live for the first time just sets a flag that the
 * next simulate() acts on, while ceasing to be live stops emission and removes the particles.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"

namespace tn {

void ParticleSystem::play() {
    emitting_ = true;
    cycleTime_ = 0;
    pending_ = 0;
    emit(settings.burstCount);
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    if (count <= 0 || !Engine::exists()) return;
    // This can be zero or negative when the system is full or maxParticles was lowered; the loop
    // then does nothing.
    count = std::min(count, settings.maxParticles - int(particles_.size()));
    Random& random = Engine::current().random;
    Vec2 at = object().position().xy();
    for (int i = 0; i < count; ++i) {
        // Direction 90 with spread 60 gives angles from 60 to 120 degrees.
        float angle =
            (settings.direction + random.range(-0.5f, 0.5f) * settings.spread) * kDegToRad;
        // A speedMax below speedMin is raised to it, so the range doesn't run backwards.
        float speed =
            random.range(settings.speedMin, std::max(settings.speedMin, settings.speedMax));
        particles_.push_back({at,
                              {std::cos(angle) * speed, std::sin(angle) * speed},
                              0,
                              settings.startSize,
                              settings.startColor});
    }
}

void ParticleSystem::simulate(float dt) {
    if (awakePending_) {
        awakePending_ = false;
        // Done before the dt check, so the opening burst appears even in a frame where scaled time
        // stands still.
        if (settings.playOnAwake) play();
    }
    if (dt <= 0) return;
    float life = std::max(settings.lifetime, 1e-4f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.position = p.position + p.velocity * dt;
        float u = std::min(p.age / life, 1.0f);
        p.size = settings.startSize + (settings.endSize - settings.startSize) * u;
        p.color = Color::lerp(settings.startColor, settings.endColor, u);
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= life; });
    if (!emitting_) return;

    // A cycle that ends this frame emits its share of the rate, then loops or stops.
    float duration = std::max(settings.duration, 1e-3f);
    float left = dt;
    // With duration 1, cycleTime_ 0.75, rate 10, dt 0.5 and nothing pending, the first pass steps
    // 0.25, emits 2 and carries 0.5. A looping system then bursts and steps another 0.25, which
    // makes 3 pending and emits them.
    while (emitting_ && left > 0) {
        bool ends = left >= duration - cycleTime_;
        float step = ends ? duration - cycleTime_ : left;
        pending_ += std::max(settings.rate, 0.0f) * step;
        int whole = int(pending_);
        pending_ -= float(whole);
        emit(whole);
        cycleTime_ = ends ? duration : cycleTime_ + step;
        left -= step;
        if (ends) {
            if (settings.loop) {
                cycleTime_ = 0;
                emit(settings.burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::onAttach() {
    if (Engine::exists()) Engine::current().system<RenderSystem>().add(*this);
}

void ParticleSystem::onLiveChanged(bool live) {
    if (!live) {
        stop();
        clear();
    } else if (!awoken_) {
        // Not cleared again, so play on awake happens once; after a later return to live, emission
        // needs a call to play().
        awoken_ = true;
        awakePending_ = true;
    }
}

}  // namespace tn
