/*
 * Runs the room selection screen: it decides which cards are open, keeps the strip settled on the
 * card nearest the rim, and starts the chosen room. start() reads the saved progress and opens
 * cards; update() then measures each card's distance from the rim and sets the label, play button
 * and video buttons from it. `stop` is shared by the glides, the touch handlers and update():
 * while it is set, touches and the settling of the strip are suspended. The room to load travels
 * through the label's object name, which showChosenCard writes and goToNextScene reads.
 */
#include "frontend/selection_script.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/services/services.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "frontend/loading_scene.h"
#include "frontend/scene_change.h"
#include "shell/game_state.h"
#include "shell/pref_keys.h"
#include "shell/screen_fader.h"
#include "shell/sound_manager.h"

namespace tn {

// Some registered names differ from their members, so follow the binding: "OKBtn" closes the
// pop-up for an unavailable video, "OKButtonPressed" the one for a missing connection.
void SelectionScript::describe(ClassBuilder<SelectionScript>& c) {
    c.field("selectionImages", &SelectionScript::selectionImages)
        .field("levelUnlocked", &SelectionScript::levelUnlocked)
        .field("haveRewardedVideo", &SelectionScript::haveRewardedVideo)
        .field("roomAvailable", &SelectionScript::roomAvailable)
        .field("lockMarks", &SelectionScript::lockMarks)
        .field("roomTextSprite", &SelectionScript::roomTextSprite)
        .field("roomText", &SelectionScript::roomText)
        .field("roomNumber", &SelectionScript::roomNumber)
        .field("scroll", &SelectionScript::scroll)
        .field("rim", &SelectionScript::rim)
        .field("numberOfLevels", &SelectionScript::numberOfLevels)
        .field("scrollPositions", &SelectionScript::scrollPositions)
        .field("playButton", &SelectionScript::playButton)
        .field("lockedSound", &SelectionScript::lockedSound)
        .field("houseCelebration", &SelectionScript::houseCelebration)
        .field("FirstVideoBtn", &SelectionScript::firstVideoButton)
        .field("SecondVideoBtn", &SelectionScript::secondVideoButton)
        .field("videoAdPopUp", &SelectionScript::videoAdPopUp)
        .field("NoInternetPopUp", &SelectionScript::noInternetPopUp)
        .field("RewardedVideoNotAvailablePopUp", &SelectionScript::rewardedVideoNotAvailablePopUp)
        .field("minXToScroll", &SelectionScript::minXToScroll)
        .field("maxXToScroll", &SelectionScript::maxXToScroll)
        .field("minX", &SelectionScript::minX)
        .field("maxX", &SelectionScript::maxX)
        .method("OnTouchStart", &SelectionScript::onTouchStart)
        .method("OnTouchEnded", &SelectionScript::onTouchEnded)
        .method("GoToNextScene", &SelectionScript::goToNextScene)
        .method("PlayLocked", &SelectionScript::playLocked)
        .method("VideoAdButtonPressed", &SelectionScript::videoAdButtonPressed)
        .method("YesPressed", &SelectionScript::yesPressed)
        .method("NoPressed", &SelectionScript::noPressed)
        .method("OKBtn", &SelectionScript::okButton)
        .method("OKButtonPressed", &SelectionScript::okButtonPressed)
        .method("ScaleObject", &SelectionScript::scaleObject);
}
TN_REGISTER_BEHAVIOUR(SelectionScript);

namespace {

constexpr float kTapSlop = 24;  // canvas units a finger may slide and still tap
constexpr float kTapGlideSeconds = 0.4f;
constexpr float kRestingDistance = 0.5f;  // world units from the rim; the card shows unveiled
constexpr float kWiggleSeconds = 0.45f;
constexpr float kWiggleWidth = 14;  // canvas units
constexpr float kWiggleShakes = 3;
constexpr float kPi = 3.14159265f;

// Null is accepted, so the references passed here may be left unset.
void show(Object* o, bool on) {
    if (o) o->setActive(on);
}

// A button and its attention animation, both on or both off.
void setLive(Object* o, bool on) {
    if (!o) return;
    if (Button* button = o->get<Button>()) button->setInteractable(on);
    if (Animator* animator = o->get<Animator>()) animator->setEnabled(on);
}

Preferences& prefs() {
    return Services::get().prefs();
}

}  // namespace

void SelectionScript::start() {
    // The camera's view is always 3:2.
    GameState& state = engine().system<GameState>();
    if (AdFacade* ads = state.ads.get()) ads->hideBanner();
    state.flags.isBannerHide = true;
    state.flags.showAds = true;

    show(firstVideoButton.get(), prefs().getInt(prefkeys::kVideo1) == 0);
    show(secondVideoButton.get(), prefs().getInt(prefkeys::kVideo2) == 0);
    // A watched video stays watched: its card no longer asks for one on later visits.
    for (int card = 0; card < static_cast<int>(selectionImages.size()); ++card) {
        Object* button = videoButtonOf(card);
        // The null check matters: a card without a second child must not match a video button
        // reference that is unset too.
        bool watched =
            (button && button == firstVideoButton.get() &&
             prefs().getInt(prefkeys::kVideo1) == 1) ||
            (button && button == secondVideoButton.get() && prefs().getInt(prefkeys::kVideo2) == 1);
        if (watched && card < static_cast<int>(haveRewardedVideo.size()))
            haveRewardedVideo[card] = false;
    }

    index = 0;
    // Reset before unlockCards(), which may set both again to ask for a glide.
    stop = startTranslate = false;
    engine().system<Input>().setMultiTouch(false);

    if (selectionImages.size() >= 2 && selectionImages[0] && selectionImages[1]) {
        auto* first = selectionImages[0]->get<UiRect>();
        auto* second = selectionImages[1]->get<UiRect>();
        // The spacing is cut to a whole number: cards at 0 and 420.6 give 420. update() multiplies
        // it by the card index, so a lost fraction grows along the strip.
        if (first && second)
            buttonDistance = static_cast<int>(
                std::fabs(second->anchoredPosition().x - first->anchoredPosition().x));
    }
    // Sized to the cards before the first update(), which writes and reads it by card index.
    distance.assign(selectionImages.size(), 0.0f);

    levelPassed = prefs().getInt(prefkeys::kLevelPassed);
    previousLevel = prefs().getInt(prefkeys::kPreviousLevel);
    Log::line(std::to_string(levelPassed));
    Log::line(std::to_string(previousLevel));
    unlockCards();
    // Must follow unlockCards(), which fills levelUnlocked. Cards are opened only while the screen
    // starts, so the padlocks are not refreshed later.
    for (int card = 0; card < static_cast<int>(lockMarks.size()); ++card)
        show(lockMarks[card].get(), !unlocked(card));
}

// Rooms open in order: every room up to the one after the last passed. Replaying an earlier
// room keeps what was open before.
void SelectionScript::unlockCards() {
    // `passed` counts rooms from 1 while cards count from 0, so card number `passed` is the room
    // after the last one passed. `shown` is the progress this screen last recorded; comparing the
    // two tells a new success from a return visit.
    const int passed = levelPassed, shown = previousLevel, levels = numberOfLevels;
    if (passed <= 0) {
        unlock(0);
        return;
    }
    if (passed > levels) return;
    if (passed == levels) {
        // There is no next room here, so the loop stops at the last card instead of running to
        // `passed`.
        for (int card = 0; card < levels; ++card) unlock(card);
        // The last room was just passed for the first time: the whole house is clean.
        if (shown < levels && houseCelebration) houseCelebration->celebrate();
        // Recording the full count makes `shown < levels` false on the next visit, so the
        // celebration is not repeated.
        prefs().setInt(prefkeys::kPreviousLevel, levels);
        glideTo(levels - 1, 0.3f);
        return;
    }
    if (shown < passed) {
        Log::line("here");
        // With 2 passed and 1 recorded, cards 0, 1 and 2 open and 2 is recorded; update() then
        // glides to card 2.
        for (int card = 0; card <= passed; ++card) unlock(card);
        prefs().setInt(prefkeys::kPreviousLevel, passed);
        stop = startTranslate = true;  // the glide starts in the first frame
        return;
    }
    // After a replay the recorded progress can be ahead: with 6 levels, 2 passed and 4 recorded,
    // cards 0 to 4 stay open. The cap covers a recorded 6, which would otherwise ask for a card
    // past the last one.
    const int last = shown > passed ? std::min(shown, levels - 1) : passed;
    for (int card = 0; card <= last; ++card) unlock(card);
    if (shown == passed) prefs().setInt(prefkeys::kPreviousLevel, passed);
    // The room to play next waits at the rim: the one after the last passed, while it is open.
    glideTo(unlocked(passed) ? passed : passed - 1, 0.3f);
}

void SelectionScript::unlock(int card) {
    if (card >= static_cast<int>(levelUnlocked.size())) {
        Log::line("SelectionScript: no levelUnlocked entry for card " + std::to_string(card));
        return;
    }
    // The card silently stays locked, so callers that need an open card ask unlocked() afterwards.
    if (card < static_cast<int>(roomAvailable.size()) && !roomAvailable[card]) return;
    levelUnlocked[card] = true;
}

void SelectionScript::glideTo(int card, float seconds) {
    if (card < 0 || card >= static_cast<int>(scrollPositions.size()) || !scroll) {
        Log::line("SelectionScript: no scroll position for card " + std::to_string(card));
        // unlockCards() may have set `stop` ahead of the glide. Without this reset a missing
        // position would leave the screen ignoring touches.
        stop = false;
        return;
    }
    startRoutine(glide(card, seconds));
}

// Needs a set `scroll` and a valid card, both checked by glideTo. Once `stop` clears, update()
// pulls the strip to the nearest card's multiple of buttonDistance, so scrollPositions has to
// agree with that spacing or the strip shifts again after arriving.
Routine SelectionScript::glide(int card, float seconds) {
    stop = true;
    co_await Tween::move(*scroll, scrollPositions[card], seconds);
    stop = false;
}

void SelectionScript::update() {
    const Vec3 rimAt = rim ? rim->position() : Vec3{};
    for (int card = 0; card < static_cast<int>(selectionImages.size()); ++card) {
        if (!selectionImages[card]) continue;
        distance[card] = std::fabs(rimAt.x - selectionImages[card]->position().x);
        // A card resting exactly on the rim is chosen too: glides end exactly there, and a card
        // skipped there would keep a video button dead and a play button off after its video.
        const bool atRim = distance[card] < 2;
        if (atRim) showChosenCard(card);
        // A video button is live only while its card is at the rim and unlocked; showChosenCard
        // turns it on, this line turns it off.
        if (!(atRim && unlocked(card)) && asksForVideo(card)) setLive(videoButtonOf(card), false);
    }

    if (!stop) {
        // The nearest card; the later one when two are as near.
        minButtonNum = 0;
        for (int card = 1; card < static_cast<int>(distance.size()); ++card)
            if (distance[card] <= distance[minButtonNum]) minButtonNum = card;
        // With a spacing of 420, card 2 is at rest when the strip stands at -840. The pull is left
        // out during a drag so that it does not work against the finger.
        if (!dragging) lerpToButton(-static_cast<float>(buttonDistance * minButtonNum));
        applyVeils();
        // The back key is read only in this branch, so it does nothing during a glide, nor while
        // the celebration is busy.
        const bool partyUp = houseCelebration && houseCelebration->busy();
        if (!partyUp && engine().system<Input>().backKeyHeld())
            LoadingScene::loadScene(engine(), 0);
    } else if (startTranslate) {
        // Cleared first, so the 1-second glide is requested once. levelPassed, read as a card
        // index, is the room that just opened.
        startTranslate = false;
        glideTo(levelPassed, 1.0f);
    }
}

// Runs every frame for a card within 2 world units of the rim, so a change in its lock or video
// state reaches the buttons without a separate refresh.
void SelectionScript::showChosenCard(int card) {
    Log::line("change");
    if (card < static_cast<int>(roomTextSprite.size()) && roomTextSprite[card] && roomText) {
        const SpriteRef& sprite = roomTextSprite[card];
        if (Image* label = roomText->get<Image>()) label->setSprite(sprite);
        if (auto* rect = roomText->get<UiRect>())
            rect->setSize(sprite->size * (1 / kWorldPerCanvasUnit));
        // goToNextScene looks the room up by this name, so the sprite's name must equal the room's
        // label in the catalogue.
        roomText->name = sprite->name;
    }
    if (!unlocked(card)) {
        setPlayable(false);
    } else if (!asksForVideo(card)) {
        setPlayable(true);
    } else {
        setPlayable(false);
        setLive(videoButtonOf(card), true);
        // Remembered for unlockCard(), which runs when the ad has ended and clears the video
        // request of this card.
        index = card;
    }
}

void SelectionScript::applyVeils() {
    for (int card = 0; card < static_cast<int>(selectionImages.size()); ++card) {
        Object* veil = selectionImages[card] ? selectionImages[card]->child(0) : nullptr;
        Image* image = veil ? veil->get<Image>() : nullptr;
        // Only the alpha changes: clear within 0.5 world units of the rim, half opaque beyond. As
        // update() skips this during a glide, the veils keep their state until the strip arrives.
        if (image) image->setColor({1, 1, 1, distance[card] < kRestingDistance ? 0.0f : 0.5f});
    }
}

void SelectionScript::setPlayable(bool on) {
    setLive(playButton.get(), on);
}

void SelectionScript::lerpToButton(float position) {
    auto* rect = scroll ? scroll->get<UiRect>() : nullptr;
    if (!rect) return;
    // Covers a share of the remaining way each frame: at 0.1 s the share is 0.5, so a strip at
    // -400 bound for -840 moves to -620. The cap makes frames longer than 0.2 s land on the target
    // instead of overshooting.
    const float t = std::min(1.0f, static_cast<float>(engine().time.deltaTime * 5));
    Vec2 at = rect->anchoredPosition();
    at.x += (position - at.x) * t;
    rect->setAnchoredPosition(at);
}

void SelectionScript::onTouchStart() {
    if (stop) return;
    // Only suspends the pull towards the nearest card; this class does not move the strip with the
    // finger.
    dragging = true;
    pressedAt_ = screenToCanvas(engine().system<Input>().pointerPosition());
}

void SelectionScript::onTouchEnded() {
    if (stop) return;
    dragging = false;
    // A tap, not a swipe: the card under the finger comes to the rim; the chosen card, resting
    // there, answers as the play button does, since a small child taps the picture itself.
    const Vec2 at = screenToCanvas(engine().system<Input>().pointerPosition());
    if (std::fabs(at.x - pressedAt_.x) > kTapSlop || std::fabs(at.y - pressedAt_.y) > kTapSlop)
        return;
    // The press point decides, not the release point, which may have slid over a neighbouring card
    // within the slop.
    const int card = cardAt(pressedAt_);
    if (card < 0) return;
    // The nearest card also glides if it has not settled yet, so a tap starts a room only from a
    // card at rest.
    if (card != minButtonNum || distance[card] >= kRestingDistance) {
        glideTo(card, kTapGlideSeconds);
        return;
    }
    Button* play = playButton ? playButton->get<Button>() : nullptr;
    if (!play || !playButton->activeInHierarchy()) return;
    if (play->interactable())
        play->invokeClick();
    else
        play->invokeDisabledClick();
}

// Where rectangles overlap, the card earlier in the strip wins; inactive cards are passed over.
int SelectionScript::cardAt(Vec2 canvasPoint) const {
    for (int card = 0; card < static_cast<int>(selectionImages.size()); ++card) {
        const UiRect* rect = selectionImages[card] ? selectionImages[card]->get<UiRect>() : nullptr;
        if (rect && selectionImages[card]->activeInHierarchy() &&
            rect->rectInCanvas().contains(canvasPoint))
            return card;
    }
    return -1;
}

// The dimmed play button answers a tap: the chosen card shakes what keeps it closed, its
// padlock or its video badge, with a soft knock.
void SelectionScript::playLocked() {
    if (stop) return;
    Object* keeper = nullptr;
    const int card = minButtonNum;
    // The lock is checked before the video, so a card held by both shakes its padlock.
    if (!unlocked(card)) {
        if (card >= 0 && card < static_cast<int>(lockMarks.size())) keeper = lockMarks[card].get();
    } else if (asksForVideo(card)) {
        keeper = videoButtonOf(card);
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->playEffect(lockedSound);
    UiRect* rect = keeper ? keeper->get<UiRect>() : nullptr;
    // A second tap during the shake must not start another: it would take the displaced position
    // as the resting one and leave the mark off its place. The knock has already played by then.
    if (!rect || !keeper->activeInHierarchy() || Tween::isTweening(*keeper)) return;
    // A few shakes sideways that die down and end where it rests.
    const Vec2 rest = rect->anchoredPosition();
    Tween::value(*keeper, 0, 1, kWiggleSeconds, [rect, rest](float t) {
        // Three full swings under a shrinking width: at t = 0.25 the sine is -1 and the mark
        // stands 10.5 units to the left. At t = 1 the width is 0, so it ends at rest.
        const float swing = kWiggleWidth * (1 - t) * std::sin(t * kWiggleShakes * 2 * kPi);
        rect->setAnchoredPosition({rest.x + swing, rest.y});
    }).ease(Ease::Linear);
}

void SelectionScript::goToNextScene() {
    if (stop || !roomText) return;
    // The position of the matching label in kRooms is also the index into roomNumber, so both
    // lists must keep the same order. A name that matches no label does nothing.
    const std::string& name = roomText->name;
    for (int room = 0; room < kRoomCount; ++room) {
        if (name != kRooms[static_cast<size_t>(room)].label) continue;
        if (room >= static_cast<int>(roomNumber.size())) {
            Log::line("SelectionScript: no roomNumber entry for " + name);
            return;
        }
        startRoutine(nextScene(roomNumber[room]));
        return;
    }
}

Routine SelectionScript::nextScene(int num) {
    return fadeAndLoad(engine(), num);
}

// ---- rewarded videos ----

Object* SelectionScript::videoButtonOf(int card) const {
    if (card < 0 || card >= static_cast<int>(selectionImages.size()) || !selectionImages[card])
        return nullptr;
    // Found by position, so reordering a card's children breaks it.
    return selectionImages[card]->child(1);
}

Object* SelectionScript::videoButtonOfCount() const {
    return videoButtonNumber == 1   ? firstVideoButton.get()
           : videoButtonNumber == 2 ? secondVideoButton.get()
                                    : nullptr;
}

void SelectionScript::videoAdButtonPressed(int num) {
    // Kept until the pop-ups close: the later handlers use it to find the button to show again and
    // the preference to write.
    videoButtonNumber = num;
    show(videoButtonOfCount(), true);
    show(videoAdPopUp.get(), true);
}

void SelectionScript::noPressed() {
    show(videoAdPopUp.get(), false);
    show(videoButtonOfCount(), true);
}

void SelectionScript::yesPressed() {
    showRewardedAd();
}

void SelectionScript::showRewardedAd() {
    // Checked before the ad is asked for, so a missing connection gets its own pop-up rather than
    // the one for an unavailable video.
    if (!Services::get().platform().isNetworkReachable()) {
        show(videoAdPopUp.get(), false);
        show(noInternetPopUp.get(), true);
        return;
    }
    Log::line("Rewarded Video Shown");
    AdFacade* ads = engine().system<GameState>().ads.get();
    // Without an ad service the outcome is the same as a failed ad, so the player still gets an
    // answer.
    if (!ads) {
        rewardFailed();
        return;
    }
    ads->showRewardedAd(ifAlive(this, &SelectionScript::rewardSucceeded),
                        ifAlive(this, &SelectionScript::rewardFailed));
}

void SelectionScript::rewardSucceeded() {
    Log::line("The ad was successfully shown.");
    unlockCard();
}

// Two keys are used: videoButtonNumber picks the saved preference and the button, `index` the
// card. The saved 1 makes start() drop the request on later visits. levelUnlocked is untouched;
// with the request gone, showChosenCard turns the play button on while the card is at the rim.
void SelectionScript::unlockCard() {
    show(videoAdPopUp.get(), false);
    if (videoButtonNumber == 1) {
        prefs().setInt(prefkeys::kVideo1, 1);
        show(firstVideoButton.get(), false);
    } else if (videoButtonNumber == 2) {
        prefs().setInt(prefkeys::kVideo2, 1);
        show(secondVideoButton.get(), false);
    }
    if (index >= 0 && index < static_cast<int>(haveRewardedVideo.size()))
        haveRewardedVideo[index] = false;
}

// Saves nothing and leaves haveRewardedVideo set, so the card goes on asking and the player can
// try again.
void SelectionScript::rewardFailed() {
    Log::line("Rewarded Video Failed");
    show(videoAdPopUp.get(), false);
    show(rewardedVideoNotAvailablePopUp.get(), true);
}

void SelectionScript::okButton() {
    show(rewardedVideoNotAvailablePopUp.get(), false);
    show(videoButtonOfCount(), true);
}

void SelectionScript::okButtonPressed() {
    show(noInternetPopUp.get(), false);
    show(videoButtonOfCount(), true);
}

// Cards shrink as they move away from the rim.
void SelectionScript::scaleObject() {
    if (!rim || maxXToScroll == 0) return;
    const float rimX = rim->position().x;
    for (const Ref<Object>& card : selectionImages) {
        if (!card) continue;
        const float x = card->position().x;
        if (x == rimX) continue;
        // Measured from world x 0, with the sign turned on the left so both sides give a positive
        // share. With the defaults, a card at 2.5 or -2.5 gets t = 0.5 and scale 0.925; from 5
        // outwards the clamp holds it at 0.85.
        const float t = x < rimX ? x / -maxXToScroll : x / maxXToScroll;
        const float s = minX + (maxX - minX) * std::clamp(t, 0.0f, 1.0f);
        card->setLocalScale({s, s, 1});
    }
}

// The range check lets callers pass an index without testing it first; a card with no entry counts
// as locked.
bool SelectionScript::unlocked(int card) const {
    return card >= 0 && card < static_cast<int>(levelUnlocked.size()) && levelUnlocked[card];
}

// A list shorter than the strip is fine: cards past its end ask for no video.
bool SelectionScript::asksForVideo(int card) const {
    return card >= 0 && card < static_cast<int>(haveRewardedVideo.size()) &&
           haveRewardedVideo[card];
}

}  // namespace tn
