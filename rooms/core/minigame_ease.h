#pragma once
// How gentle a room's mini-game is on this visit. A child who misses a run gets a slower, kinder
// next run, a step at a time down to a floor; a run won steps back towards the game as designed.
// Kept by the room's controller, so a new visit starts at the designed game again.
//
// A mini-game reads `ease(gentlest)` for each of its values: 1 while nothing was missed, then a
// share moving evenly towards `gentlest` (the designer's floor, e.g. 0.5 for half the speed),
// which it reaches after `kSteps` missed runs in a row.
namespace tn {

class MiniGameEase {
public:
    static constexpr int kSteps = 3;

    void missed() {
        if (level_ < kSteps) ++level_;
    }
    void won() {
        if (level_ > 0) --level_;
    }
    int level() const { return level_; }

    // The factor for a value whose gentlest form is `gentlest` times the designed one.
    float ease(float gentlest) const {
        return 1 + (gentlest - 1) * static_cast<float>(level_) / kSteps;
    }

private:
    int level_ = 0;
};

}  // namespace tn
