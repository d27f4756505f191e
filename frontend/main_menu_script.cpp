#include "frontend/main_menu_script.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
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
        .field("exitPopUp", &MainMenuScript::exitPopUp)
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
            // Only alpha changes, so the fade can bring back the image's own colour.
            c.a = 0;
            image->setColor(c);
        }
        if (Button* button = playButton->get<Button>()) button->setInteractable(false);
    }
    startRoutine(entrance());
    opened = false;
}

// Returning to the menu replaces the music of the last visit, so only one plays.
void MainMenuScript::keepMusic() {
    // A reference, so the assignment below updates GameState itself.
    Ref<Object>& bgMusic = engine().system<GameState>().menu.bgMusic;
    // The comparison spares the object when it is already the kept one.
    if (bgMusic && bgMusic.get() != bgMusicInstance.get()) engine().destroyImmediate(*bgMusic);
    bgMusic = bgMusicInstance;
    if (bgMusic) engine().keepAlive(*bgMusic);
}

Routine MainMenuScript::entrance() {
    if (character) co_await Tween::move(*character, kCharacterStop, kWalkSeconds);
    startAnimator(character);
    if (title) co_await Tween::moveLocal(*title, kTitleStop, kTitleSeconds);
    startAnimator(title);
    if (!playButton) co_return;
    // A button a child can see answers: it works from the moment it starts to fade up.
    if (Button* button = playButton->get<Button>()) button->setInteractable(true);
    if (Image* image = playButton->get<Image>()) {
        Color opaque = image->color();
        opaque.a = 1;
        co_await Tween::imageColor(*image, opaque, kPlayFadeSeconds);
    }
    startAnimator(playButton);
}

// The back key closes the privacy-policy panel. The exit question sleeps while the panel is open
// and wakes once the key that closed it is let go, so one press never does both.
void MainMenuScript::update() {
    const Input& input = engine().system<Input>();
    if (opened && input.backKeyDown()) onClickPP();
    exitNap_.wakeWhenFree(exitPopUp, opened, input);
}

void MainMenuScript::onClickPP() {
    opened = !opened;
    show(privacyPolicy, opened);
    for (const Ref<Object>* button : {&privacyPolicyButton, &playButton, &exit})
        show(*button, !opened);
    if (opened) exitNap_.sleep(exitPopUp);
}

}  // namespace tn
