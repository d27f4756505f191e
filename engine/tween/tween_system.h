#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/system.h"
#include "engine/tween/ease.h"

namespace tn {

using TweenId = uint64_t;  // 0 is no tween

// What a tween animates: reads its start values when the tween starts running, then sets
// the target at each eased progress. Both answer false once the target is gone.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual bool begin() = 0;
    virtual bool apply(float eased) = 0;  // 0 = start values, 1 = end values
};

// How a tween runs; set through the Tween handle right after the tween is made.
struct TweenSettings {
    Ease ease = Ease::OutQuad;
    double delay = 0;       // seconds before the start values are read
    bool realtime = false;  // runs on real time, also while the time scale is 0
    std::function<void()> onComplete;
    RoutineId waiter = 0;  // a routine awaiting the tween: resumed when it completes
};

// Advances every tween once a frame, after the routines: first all tweens move, then the
// completion callbacks of those that ended run, in the order the tweens were made. A tween
// made during that pass first advances on the next frame. A tween dies with its owner, and
// then its callback never runs. A routine awaiting a tween resumes where its callback would
// run; a tween that dies instead (its target or owner gone, cancelled, killed, the scene
// changed) ends the routine awaiting it, so nothing after the `co_await` runs.
class TweenSystem : public System {
public:
    TweenId add(Object& owner, std::unique_ptr<TweenTrack> track, float seconds);
    // Null once the tween has ended or been cancelled.
    TweenSettings* settings(TweenId id);

    void cancel(TweenId id);
    void kill(const Object& owner);
    bool running(TweenId id) const;
    bool isTweening(const Object& owner) const;
    size_t count() const;

    void afterRoutines() override;
    // Tweens of the old scene end; those of objects kept alive across scenes go on.
    void sceneUnloading() override;

private:
    enum class Phase { Waiting, Running, Finished, Dead };
    struct Entry {
        TweenId id;
        Ref<Object> owner;
        std::unique_ptr<TweenTrack> track;
        double duration;
        double elapsed = 0;
        TweenSettings settings = {};
        Phase phase = Phase::Waiting;

        bool live() const { return phase != Phase::Dead && phase != Phase::Finished && owner; }
    };

    void step(Entry& e, double delta, double realDelta);
    // Marks a tween dead; the routine awaiting it ends.
    static void bury(Entry& e);
    Entry* find(TweenId id);
    const Entry* find(TweenId id) const;
    template <class Pred>
    void drop(Pred pred);

    std::vector<Entry> entries_;
    std::vector<Entry> started_;  // made while ticking
    bool ticking_ = false;
    TweenId nextId_ = 1;
};

}  // namespace tn
