// The lounge's hurdle jump: every tap throws the ball up, each hurdle cleared scores a point and
// the first touch of anything but the ground ends the run.
#include <string>

#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "rooms/lounge/lounge_script.h"
#include "rooms/lounge/move.h"
#include "rooms/lounge/pipe_spawner.h"
#include "shell/sound_manager.h"

namespace tn {

namespace {

constexpr Vec3 kBallStart{0, -2.06f, 0};
// The gentlest run a child who keeps crashing gets: hurdles at 80% of their speed.
constexpr float kGentlestHurdles = 0.6f;

template <class B>
void enableBehaviour(const Ref<Object>& item, bool on) {
    if (B* behaviour = item ? item->get<B>() : nullptr) behaviour->setEnabled(on);
}

void showText(const Ref<Text>& text, bool on) {
    if (text) text->object().setActive(on);
}

void setText(const Ref<Text>& text, int value) {
    if (text) text->setText(std::to_string(value));
}

SoundManager* sounds() {
    return SoundManager::instance.get();
}

}  // namespace

void LoungeScript::miniGamePopUpOpened() {
    show(title, true);
    show(ball, true);
    placeBall(Constraints::None);
}

void LoungeScript::placeBall(Constraints constraints) {
    if (!ball) return;
    ball->setPosition(kBallStart);
    auto* body = ball->get<RigidBody2D>();
    if (!body) return;
    body->setConstraints(constraints);
    // The push of the hurdle it crashed into is gone: kept, it would roll the ball ahead of the
    // next run's hurdles, off the ground, and the run would never end.
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
}

void LoungeScript::miniGamePopUpTouchBegin() {
    // The result panel lies over the game: a tap there is for its buttons only, whatever else
    // has freed the room's touch meanwhile.
    if (gameOverScreen && gameOverScreen->activeInHierarchy()) return;
    if (!run.started) startRun();
    if (!hurdles().gameStart) return;
    if (auto* body = ball ? ball->get<RigidBody2D>() : nullptr) body->setVelocity({0, speed});
    if (SoundManager* sound = sounds()) sound->playEffect(bounceSound);
}

void LoungeScript::startRun() {
    show(title, false);
    // Points left over from a run cut short by leaving the room do not count for this one.
    hurdles().score = 0;
    hurdles().gameStart = true;
    run.unwatched = false;
    show(text1, true);
    showText(numText, true);
    if (Move* move = obstacleTemplate ? obstacleTemplate->get<Move>() : nullptr)
        move->speed = hurdleSpeed_ * hurdleEase.ease(kGentlestHurdles);
    enableBehaviour<Move>(obstacleTemplate, true);
    enableBehaviour<PipeSpawner>(obstacles, true);
    if (ground) enableAnimator(*ground, true);
    if (auto* spawner = obstacles ? obstacles->get<PipeSpawner>() : nullptr) spawner->spawnPipe();
    run.started = true;
}

void LoungeScript::watchRun() {
    if (run.unwatched) return;
    HurdleRun& now = hurdles();
    const bool won = winScore > 0 && now.score >= winScore;
    if (now.gameStart && !won) {
        setText(numText, now.score);
        return;
    }
    // Won, the run ends as a crash does: the panel shows its score and the way out.
    if (won) {
        now.gameStart = false;
        hurdleEase.won();
    } else {
        hurdleEase.missed();
    }
    run.unwatched = true;
    Log::line("stop");
    gameOver();
    stop = true;
}

void LoungeScript::showPanel(bool on) {
    show(gameOverScreen, on);
    showText(scoreText, on);
    showText(bestText, on);
    show(restartButton, on);
    show(exitButton, on);
}

void LoungeScript::clearHurdles() {
    Engine& engine = this->engine();
    // Hidden at once: a hurdle gone only at the frame's end would still push the ball put back
    // beside it.
    for (const Ref<Object>& hurdle : instHurdles) {
        if (!hurdle) continue;
        hurdle->setActive(false);
        engine.destroy(*hurdle);
    }
    instHurdles.clear();
}

void LoungeScript::restartMiniGame() {
    showPanel(false);
    if (SoundManager* sound = sounds()) sound->stopLoop();
    clearHurdles();
    if (numText) numText->setText("0");
    show(title, true);
    placeBall(Constraints::None);
    engine().time.timeScale = 1;
    stop = false;
}

void LoungeScript::exitMiniGame() {
    if (SoundManager* sound = sounds()) sound->stopLoop();
    show(ball, false);
    engine().time.timeScale = 1;
    showPanel(false);
    exitPopUp();
}

void LoungeScript::miniGamePopUpClosed() {
    showText(scoreText, false);
    showText(bestText, false);
    // exitMiniGame() does not remove the hurdles itself, so they are cleared here on closing.
    clearHurdles();
}

}  // namespace tn
