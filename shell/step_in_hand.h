#pragma once

namespace tn {

// Something of a scene that a child can be in the middle of (a thing held, a pop-up's game, a
// step still moving): the rest that ends play time waits until no behaviour of the scene that
// has this face says so. The rooms give it, without the shell knowing them.
class StepInHand {
public:
    virtual bool midStep() const = 0;

protected:
    ~StepInHand() = default;
};

}  // namespace tn
