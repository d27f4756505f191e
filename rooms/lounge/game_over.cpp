// The end of a hurdle run: everything stops and the panel shows the run's score and the best.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body_2d.h"
#include "rooms/lounge/lounge_script.h"
#include "rooms/lounge/move.h"
#include "rooms/lounge/pipe_spawner.h"
#include "shell/sound_manager.h"

namespace tn {

namespace {

template <class B>
void switchOff(const Ref<Object>& holder) {
    if (B* behaviour = holder ? holder->get<B>() : nullptr) behaviour->setEnabled(false);
}

}  // namespace

void LoungeScript::gameOver() {
    switchOff<Move>(obstacleTemplate);
    switchOff<PipeSpawner>(obstacles);
    if (ground) enableAnimator(*ground, false);
    show(text1, false);
    if (numText) numText->object().setActive(false);
    // With this cleared, the next tap after a restart goes through startRun again.
    run.started = false;
    if (auto* body = ball ? ball->get<RigidBody2D>() : nullptr)
        body->setConstraints(Constraints::FreezeAll);
    if (SoundManager* sound = SoundManager::instance.get()) sound->playLoop(gameOverSound);
    showPanel(true);
    // Time stays at 0 until restartMiniGame, exitMiniGame or roomStarted sets it back to 1.
    engine().time.timeScale = 0;
    // From here on `run` is the engine-held scores, hiding the member `run` used above.
    HurdleRun& run = hurdles();
    if (scoreText) scoreText->setText(std::to_string(run.score));
    Log::line(std::to_string(run.bestScore));
    // Only a higher score counts: 7 against 5 makes the best 7, while a second 7 changes nothing.
    if (run.score > run.bestScore) {
        run.bestScore = run.score;
        if (bestText) bestText->setText(std::to_string(run.bestScore));
    }
    // Cleared last, since the panel's text and the best score are both taken from it.
    run.score = 0;
}

}  // namespace tn
