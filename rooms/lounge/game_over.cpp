// The end of a hurdle run: everything stops and the panel shows the run's score and the best.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/animator.h"
#include "rooms/lounge/lounge_script.h"
#include "rooms/lounge/move.h"
#include "rooms/lounge/pipe_spawner.h"
#include "shell/sound_manager.h"

namespace tn {
namespace {

template <class B>
void enableOn(const Ref<Object>& holder, bool on) {
    if (!holder) return;
    if (B* b = holder->get<B>()) b->setEnabled(on);
}

void showText(const Ref<Text>& text, bool on) {
    if (text) text->object().setActive(on);
}

}  // namespace

void LoungeScript::GameOver() {
    enableOn<Move>(obstacleTemplate, false);
    enableOn<PipeSpawner>(obstacles, false);
    enableOn<Animator>(ground, false);
    show(text1, false);
    showText(numText, false);
    once = false;
    if (ball)
        if (auto* body = ball->get<RigidBody2D>()) body->setConstraints(Constraints::FreezeAll);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLoop(GameOverSound);
    show(GameOverScreen, true);
    showText(scoreText, true);
    showText(bestText, true);
    Engine::current().time.timeScale = 0;
    if (scoreText) scoreText->setText(std::to_string(score));
    Log::line(std::to_string(bestScore));
    if (score > bestScore) {
        bestScore = score;
        if (bestText) bestText->setText(std::to_string(bestScore));
    }
    show(restartButton, true);
    show(exitButton, true);
    score = 0;
}

}  // namespace tn
