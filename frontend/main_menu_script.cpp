#include "frontend/main_menu_script.h"

#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shell/game_state.h"
#include "shell/show.h"

namespace tn {
namespace {

constexpr Vec3 kCharacterStop{3.92f, 0, 0};  // world
constexpr Vec3 kTitleStop{-2.97f, 1.2f, 0};  // local
constexpr float kWalkSeconds = 1.5f;
constexpr float kTitleSeconds = 1.5f;
constexpr float kPlayFadeSeconds = 1.0f;

void startAnimator(const Ref<Object>& o) {
    if (!o) return;
    if (Animator* animator = o->get<Animator>()) animator->setEnabled(true);
}

}  // namespace

void MainMenuScript::describe(ClassBuilder<MainMenuScript>& c) {
    c.field("title", &MainMenuScript::title)
        .field("character", &MainMenuScript::character)
        .field("playbutton", &MainMenuScript::playButton)
        .field("bgMusicInstance", &MainMenuScript::bgMusicInstance)
        .field("privacyPolicy", &MainMenuScript::privacyPolicy)
        .field("ppbutton", &MainMenuScript::privacyPolicyButton)
        .field("exit", &MainMenuScript::exit)
        .field("opened", &MainMenuScript::opened)
        .method("OnClickPP", &MainMenuScript::onClickPP);
}
TN_REGISTER_BEHAVIOUR(MainMenuScript);

// The camera's view is always 3:2, the menu's layout, so there is no aspect ratio to set.
void MainMenuScript::start() {
    keepMusic();
    // The play button waits hidden and unusable until the entrance has played.
    if (playButton) {
        if (Image* image = playButton->get<Image>()) {
            Color c = image->color();
            c.a = 0;
            image->setColor(c);
        }
        if (Button* button = playButton->get<Button>()) button->setInteractable(false);
    }
    walkIn();
    opened = false;
}

// Returning to the menu replaces the music of the last visit, so only one plays.
void MainMenuScript::keepMusic() {
    Ref<Object>& bgMusic = engine().system<GameState>().menu.bgMusic;
    if (bgMusic && bgMusic.get() != bgMusicInstance.get()) engine().destroyImmediate(*bgMusic);
    bgMusic = bgMusicInstance;
    if (bgMusic) engine().keepAlive(*bgMusic);
}

void MainMenuScript::walkIn() {
    if (!character) return dropTitle();
    Tween::move(*character, kCharacterStop, kWalkSeconds)
        .onComplete(ifAlive(this, &MainMenuScript::dropTitle));
}

void MainMenuScript::dropTitle() {
    startAnimator(character);
    if (!title) return showPlayButton();
    Tween::moveLocal(*title, kTitleStop, kTitleSeconds)
        .onComplete(ifAlive(this, &MainMenuScript::showPlayButton));
}

void MainMenuScript::showPlayButton() {
    startAnimator(title);
    Image* image = playButton ? playButton->get<Image>() : nullptr;
    if (!image) return enablePlayButton();
    Color opaque = image->color();
    opaque.a = 1;
    Tween::imageColor(*image, opaque, kPlayFadeSeconds)
        .onComplete(ifAlive(this, &MainMenuScript::enablePlayButton));
}

void MainMenuScript::enablePlayButton() {
    startAnimator(playButton);
    if (!playButton) return;
    if (Button* button = playButton->get<Button>()) button->setInteractable(true);
}

void MainMenuScript::onClickPP() {
    opened = !opened;
    show(privacyPolicy, opened);
    for (const Ref<Object>* button : {&privacyPolicyButton, &playButton, &exit})
        show(*button, !opened);
}

}  // namespace tn
