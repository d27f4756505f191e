#include "engine/tween/tween_system.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"

namespace tn {
namespace {
// Frame deltas summed in doubles fall just short of round durations (60 x 1/60 < 1).
constexpr double kEpsilon = 1e-9;
}  // namespace

TweenId TweenSystem::add(Object& owner, std::unique_ptr<TweenTrack> track, float seconds) {
    auto& list = ticking_ ? started_ : entries_;
    list.push_back({nextId_, Ref<Object>(&owner), std::move(track), double(seconds)});
    return nextId_++;
}

TweenSystem::Entry* TweenSystem::find(TweenId id) {
    return const_cast<Entry*>(std::as_const(*this).find(id));
}

const TweenSystem::Entry* TweenSystem::find(TweenId id) const {
    // Fresh tweens sit at the back, and they are the ones looked up most.
    for (auto* list : {&started_, &entries_})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (it->id == id) return it->live() ? &*it : nullptr;
    return nullptr;
}

TweenSettings* TweenSystem::settings(TweenId id) {
    Entry* e = find(id);
    return e ? &e->settings : nullptr;
}

void TweenSystem::bury(Entry& e) {
    e.phase = Phase::Dead;
    if (e.settings.waiter) Engine::current().stopRoutine(std::exchange(e.settings.waiter, 0));
}

template <class Pred>
void TweenSystem::drop(Pred pred) {
    for (auto* list : {&entries_, &started_})
        for (auto& e : *list)
            if (e.phase != Phase::Dead && pred(e)) bury(e);
    // While ticking the pass still walks the list; it sweeps at its end.
    if (!ticking_) std::erase_if(entries_, [](const Entry& e) { return e.phase == Phase::Dead; });
}

void TweenSystem::cancel(TweenId id) {
    drop([id](const Entry& e) { return e.id == id; });
}

void TweenSystem::kill(const Object& owner) {
    drop([&owner](const Entry& e) { return e.owner == &owner; });
}

void TweenSystem::sceneUnloading() {
    const Scene* kept = &Engine::current().keptAlive();
    drop([kept](const Entry& e) { return !e.owner || e.owner->scene() != kept; });
}

bool TweenSystem::running(TweenId id) const {
    return find(id) != nullptr;
}

bool TweenSystem::isTweening(const Object& owner) const {
    auto mine = [&owner](const Entry& e) { return e.live() && e.owner == &owner; };
    return std::any_of(entries_.begin(), entries_.end(), mine) ||
           std::any_of(started_.begin(), started_.end(), mine);
}

size_t TweenSystem::count() const {
    auto live = [](const Entry& e) { return e.live(); };
    return size_t(std::count_if(entries_.begin(), entries_.end(), live) +
                  std::count_if(started_.begin(), started_.end(), live));
}

void TweenSystem::step(Entry& e, double delta, double realDelta) {
    double dt = e.settings.realtime ? realDelta : delta;
    if (e.phase == Phase::Waiting) {
        e.settings.delay -= dt;
        if (e.settings.delay > kEpsilon) return;
        dt = std::max(0.0, -e.settings.delay);  // the rest of the frame runs the tween
        // A dead owner shows as a dead target: every target lives on its owner.
        if (!e.track->begin()) {
            bury(e);
            return;
        }
        e.phase = Phase::Running;
    }
    e.elapsed += dt;
    // Zero, negative or NaN durations end at once.
    bool done = !(e.elapsed + kEpsilon < e.duration);
    float t = done ? 1.0f : float(e.elapsed / e.duration);
    if (!e.track->apply(ease(e.settings.ease, t)))
        bury(e);
    else if (done && e.phase == Phase::Running)  // a value setter may have cancelled it
        e.phase = Phase::Finished;
}

void TweenSystem::afterRoutines() {
    const Time& time = Engine::current().time;
    ticking_ = true;
    for (auto& e : entries_)
        if (e.phase == Phase::Waiting || e.phase == Phase::Running)
            step(e, time.deltaTime, time.unscaledDeltaTime);
    // Callbacks and resumed routines may cancel, kill, destroy or start tweens: each is
    // checked just before it runs.
    for (auto& e : entries_) {
        if (e.phase != Phase::Finished) continue;
        if (!e.owner) {
            bury(e);
            continue;
        }
        e.phase = Phase::Dead;
        const RoutineId waiter = std::exchange(e.settings.waiter, 0);
        if (auto done = std::move(e.settings.onComplete)) done();
        if (waiter) Engine::current().resumeRoutine(waiter);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.phase == Phase::Dead; });
    ticking_ = false;
    for (auto& e : started_)
        if (e.phase != Phase::Dead) entries_.push_back(std::move(e));
    started_.clear();
}

}  // namespace tn
