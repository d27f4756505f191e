#pragma once
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "frontend/exit_nap.h"

namespace tn {

// The main menu: the mascot walks in, the title drops into place and the play button fades
// up and becomes usable; one background-music object is kept playing across scene changes (the
// game state holds the one of the last visit);
// the privacy-policy panel opens and closes from its button, and closes with the back key.
class MainMenuScript : public Behaviour {
    TN_BEHAVIOUR_CLASS(MainMenuScript)
public:
    Ref<Object> title;       // with an animator, switched on once it is in place
    Ref<Object> character;   // with an animator, switched on once it has walked in
    Ref<Object> playButton;  // with an image, a button and an animator
    Ref<Object> bgMusicInstance;
    Ref<Object> privacyPolicy;
    Ref<Object> privacyPolicyButton;
    Ref<Object> exit;
    Ref<Object> exitPopUp;  // the exit question's object: asleep while the panel is open
    bool opened = false;    // the privacy-policy panel is open

    void start() override;
    void update() override;

    // Opens the privacy-policy panel, or closes it when open.
    void onClickPP();

private:
    void keepMusic();
    // The mascot walks in, the title drops, the play button fades in and becomes usable; a
    // part the content leaves out is skipped.
    Routine entrance();

    ExitNap exitNap_;
};

}  // namespace tn
