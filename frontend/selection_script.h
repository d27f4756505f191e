#pragma once
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "frontend/house_celebration.h"
#include "shell/scene_catalogue.h"

namespace tn {

// The room selection screen: a strip of room cards that the finger scrolls. The card nearest
// the rim is the chosen one: its room's picture label shows, the other cards are veiled, and the
// play button works when the room is unlocked (and its video, if it asks for one, was watched).
// Rooms unlock in order as levels are passed; the strip glides to a room that just unlocked, and
// a tap on a card beside the rim brings that card to it, and a tap on the chosen card is a tap on
// the play button.
class SelectionScript : public Behaviour {
    TN_BEHAVIOUR_CLASS(SelectionScript)
public:
    // Cards in strip order; child 0 of a card is its veil image, child 1 its video button.
    std::vector<Ref<Object>> selectionImages;
    std::vector<bool> levelUnlocked = std::vector<bool>(kRoomCount, false);
    std::vector<bool> haveRewardedVideo;
    // Rooms this build holds; a room marked false stays locked whatever was passed. Cards past
    // the end of the list count as held.
    std::vector<bool> roomAvailable;
    std::vector<Ref<Object>> lockMarks;     // one per card, shown while the card is locked
    std::vector<SpriteRef> roomTextSprite;  // named after the rooms' labels (catalogue)
    Ref<Object> roomText;                   // the label image; named after the shown picture
    // Scene numbers of the rooms, in card order: the catalogue's unless the content says.
    std::vector<int> roomNumber = {kRoomScenes.begin(), kRoomScenes.end()};
    Ref<Object> scroll;  // the strip, moved by its anchored x
    Ref<Object> rim;
    std::vector<float> distance;  // each card's distance from the rim, every frame
    int numberOfLevels = kRoomCount;
    std::vector<Vec3> scrollPositions;  // strip positions that bring card k to the rim
    Ref<Object> playButton;
    ClipRef lockedSound;                     // the dimmed play button's answer to a tap
    Ref<HouseCelebration> houseCelebration;  // played when the last room is first passed
    Ref<Object> firstVideoButton, secondVideoButton;
    Ref<Object> videoAdPopUp, noInternetPopUp, rewardedVideoNotAvailablePopUp;
    // Card scaling by distance from the rim (world x 0): the scale goes from minX at the rim to
    // maxX at maxXToScroll on either side. minXToScroll is kept for the content, unread.
    float minXToScroll = 0, maxXToScroll = 5, minX = 1, maxX = 0.85f;

    bool stop = false;            // an automatic strip move runs
    bool startTranslate = false;  // the glide to a newly unlocked card is due
    bool dragging = false;        // the finger is on the strip
    int buttonDistance = 0;       // card spacing in strip units
    int minButtonNum = 0;         // the card nearest the rim
    int videoButtonNumber = 0;    // the video button (1 or 2) that opened the video pop-up
    int index = 0;                // the chosen card that asks for a video
    // Copies of "LevelPassed" and "PreviousLevel" as read when the screen started.
    int levelPassed = 0;
    int previousLevel = 0;

    void start() override;
    void update() override;

    void onTouchStart();
    void onTouchEnded();
    // The play button: goes to the room shown on the label.
    void goToNextScene();
    // A tap on the play button while it is dimmed.
    void playLocked();
    void videoAdButtonPressed(int num);
    void yesPressed();
    void noPressed();
    void okButton();
    void okButtonPressed();
    void scaleObject();

    void showRewardedAd();
    void rewardSucceeded();
    void rewardFailed();
    void unlockCard();
    void lerpToButton(float position);

private:
    Routine nextScene(int num);
    // The card whose rectangle holds a canvas point, or -1.
    int cardAt(Vec2 canvasPoint) const;

    void unlockCards();
    void unlock(int card);
    // Starts the strip's move to scrollPositions[card]; `stop` holds until it arrives.
    void glideTo(int card, float seconds);
    Routine glide(int card, float seconds);
    void showChosenCard(int card);
    void applyVeils();
    void setPlayable(bool on);
    Object* videoButtonOf(int card) const;
    Object* videoButtonOfCount() const;
    // Card entries of the designer lists, false past their ends.
    bool unlocked(int card) const;
    bool asksForVideo(int card) const;

    Vec2 pressedAt_;  // canvas point where the finger went down on the strip
};

}  // namespace tn
