#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/exit_nap.h"
#include "frontend/scrolling_text.h"
#include "shell/parental_gate.h"

namespace tn {

// The grown-ups' corner of the main menu, behind the grown-ups' check: music and the other
// sounds on or off, the language of the texts, the play-time limit, starting the rooms again,
// the privacy policy and what the game is made of. Every setting is a preference key written at
// once (shell/pref_keys.h, "Language"), which the game reads every frame, so a change holds from
// the next frame on, in every scene and after a restart. The corner shows what the keys hold
// whoever wrote them.
class ParentsCorner : public Behaviour {
    TN_BEHAVIOUR_CLASS(ParentsCorner)
public:
    static constexpr int kPlayTimes[] = {0, 10, 20, 30};  // minutes; 0 = no limit

    Ref<Object> panel;  // the corner, over the menu
    Ref<ParentalGate> parentalGate;
    Ref<Object> privacyPolicy;             // the menu's privacy panel, opened over the corner
    std::vector<Ref<Object>> menuButtons;  // hidden while the corner is open
    Ref<Object> exitPopUp;                 // the exit question's object: asleep meanwhile
    Ref<Image> musicButton;
    Ref<Text> musicText;  // "On" / "Off"
    Ref<Image> soundsButton;
    Ref<Text> soundsText;
    Ref<Text> languageText;                   // the language chosen, in its own words
    std::vector<Ref<Image>> playTimeButtons;  // one for each of kPlayTimes
    Color onColor{1, 1, 1, 1};                // a setting that is on, a play time chosen
    Color offColor{0.6f, 0.6f, 0.6f, 1};
    // The music's and sounds' buttons as on and as off: a bright button darkened still looks
    // on, so an off one shows a picture of its own. Without `offPicture` they are tinted.
    SpriteRef onPicture;
    SpriteRef offPicture;
    Ref<Object> restartQuestion;  // "All rooms will be locked again", yes and no
    Ref<Object> about;
    Ref<ScrollingText> aboutText;

    void start() override;
    void update() override;

    // Bound to the grown-ups' button: the check first, then the corner.
    void open();
    void close();
    bool isOpen() const { return panel && panel->activeSelf(); }

    // The settings, each written at once; while the corner is shut they change nothing.
    void toggleMusic();
    void toggleSounds();
    void setMusic(int on);
    void setSounds(int on);
    // 0 as the device, else a place in lang/languages.yaml counted from 1.
    void setLanguage(int choice);
    void nextLanguage();
    void previousLanguage();
    // Minutes, one of kPlayTimes; any other is refused with a log line.
    void setPlayTime(int minutes);
    // Bound to the buttons of the play-time row: the place in kPlayTimes.
    void choosePlayTime(int index);

    void askRestart();
    // Locks every room again: the rooms' progress goes, the rest of the preferences stay. Back
    // on the menu with every pop-up shut.
    void restartRooms();
    void keepRooms();

    void openAbout();
    void closeAbout();

private:
    bool shut() const;
    void shown();
    void showSettings();
    void showOnOff(const Ref<Image>& button, const Ref<Text>& text, bool on);
    int languageChoice() const;
    int languageCount() const;

    ExitNap exitNap_;
    bool privacyWasOpen_ = false;  // at the end of the last frame: its back key is its own
};

}  // namespace tn
