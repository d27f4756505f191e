/*
 * Adds a point and plays a sound whenever a collider, whatever it belongs to, enters the trigger;
 * watchRun shows the total and tests it against `winScore`.
 */
#include "rooms/lounge/score_counter.h"

#include "engine/core/engine.h"
#include "rooms/lounge/hurdle_run.h"
#include "shell/sound_manager.h"

namespace tn {

void ScoreCounter::describe(ClassBuilder<ScoreCounter>& c) {
    c.field("pointScoreSound", &ScoreCounter::pointScoreSound);
}
TN_REGISTER_BEHAVIOUR(ScoreCounter);

void ScoreCounter::onTriggerEnter(Collider2D& /*other*/) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->playEffect(pointScoreSound);
    ++engine().system<HurdleRun>().score;
}

}  // namespace tn
