/*
 * Runs a settings panel whose state lives in the preferences and in the active flags of its own
 * objects. open hands over to the parental gate, whose callback shown reveals the panel, hides the
 * menu's buttons and puts the exit question to sleep. From then on each setter checks shut, writes
 * its key and repaints through showSettings, which update also calls every frame while the corner
 * is open. Closing only hides things and brings the buttons back; update wakes the exit question
 * afterwards, so it has to keep running while the corner is shut.
 */
#include "frontend/parents_corner.h"

#include <algorithm>
#include <iterator>

#include "engine/content/content_files.h"
#include "engine/content/languages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/services.h"
#include "shell/pref_keys.h"
#include "shell/show.h"

#ifndef TN_VERSION
#error "TN_VERSION is the game's version, from the build"
#endif

namespace tn {
namespace {

// What the about page reads, from the content folder: the libraries' licences, the font's.
constexpr const char* kLicenceFiles[] = {"about/licences.txt", "fonts/OFL.txt"};
// The rooms' progress: what "start the rooms again" clears, and nothing else does.
constexpr const char* kRoomProgress[] = {prefkeys::kLevelPassed, prefkeys::kPreviousLevel,
                                         prefkeys::kVideo1, prefkeys::kVideo2};

Preferences& prefs() {
    return Services::get().prefs();
}

// Swaps only the first occurrence of the place. A text without it comes back unchanged, so a
// translation that lacks the placeholder still shows.
std::string replaced(std::string text, const std::string& place, const std::string& value) {
    const size_t at = text.find(place);
    if (at != std::string::npos) text.replace(at, place.size(), value);
    return text;
}

}  // namespace

void ParentsCorner::describe(ClassBuilder<ParentsCorner>& c) {
    c.field("panel", &ParentsCorner::panel)
        .field("parentalGate", &ParentsCorner::parentalGate)
        .field("privacyPolicy", &ParentsCorner::privacyPolicy)
        .field("menuButtons", &ParentsCorner::menuButtons)
        .field("exitPopUp", &ParentsCorner::exitPopUp)
        .field("musicButton", &ParentsCorner::musicButton)
        .field("musicText", &ParentsCorner::musicText)
        .field("soundsButton", &ParentsCorner::soundsButton)
        .field("soundsText", &ParentsCorner::soundsText)
        .field("languageText", &ParentsCorner::languageText)
        .field("playTimeButtons", &ParentsCorner::playTimeButtons)
        .field("onColor", &ParentsCorner::onColor)
        .field("offColor", &ParentsCorner::offColor)
        .field("onPicture", &ParentsCorner::onPicture)
        .field("offPicture", &ParentsCorner::offPicture)
        .field("restartQuestion", &ParentsCorner::restartQuestion)
        .field("about", &ParentsCorner::about)
        .field("aboutText", &ParentsCorner::aboutText)
        .method("Open", &ParentsCorner::open)
        .method("Close", &ParentsCorner::close)
        .method("ToggleMusic", &ParentsCorner::toggleMusic)
        .method("ToggleSounds", &ParentsCorner::toggleSounds)
        .method("SetMusic", &ParentsCorner::setMusic)
        .method("SetSounds", &ParentsCorner::setSounds)
        .method("SetLanguage", &ParentsCorner::setLanguage)
        .method("NextLanguage", &ParentsCorner::nextLanguage)
        .method("PreviousLanguage", &ParentsCorner::previousLanguage)
        .method("SetPlayTime", &ParentsCorner::setPlayTime)
        .method("ChoosePlayTime", &ParentsCorner::choosePlayTime)
        .method("AskRestart", &ParentsCorner::askRestart)
        .method("RestartRooms", &ParentsCorner::restartRooms)
        .method("KeepRooms", &ParentsCorner::keepRooms)
        .method("OpenAbout", &ParentsCorner::openAbout)
        .method("CloseAbout", &ParentsCorner::closeAbout);
}
TN_REGISTER_BEHAVIOUR(ParentsCorner);

// The panel's active flag is the only record of the corner being open, so hiding it here also
// makes isOpen() false and the setters refuse.
void ParentsCorner::start() {
    show(panel, false);
    show(restartQuestion, false);
    show(about, false);
}

// Nothing of the corner shows before the check is passed: no gate, no corner.
void ParentsCorner::open() {
    if (isOpen()) return;
    if (!parentalGate) {
        Log::line("parents' corner: no grown-ups' check; the corner stays shut");
        return;
    }
    // The panel is not shown here: isOpen() turns true only when shown() runs as the gate's
    // callback.
    parentalGate->passThen(ifAlive(this, &ParentsCorner::shown));
}

// Hides the question and the about page again, so that each opening begins at the settings
// themselves, and paints these at once instead of waiting for the next update.
void ParentsCorner::shown() {
    show(panel, true);
    show(restartQuestion, false);
    show(about, false);
    for (const Ref<Object>& button : menuButtons) show(button, false);
    exitNap_.sleep(exitPopUp);
    showSettings();
}

// The early return matters: without it, a call while the corner is shut would show menu buttons
// that something else may have hidden. The exit question is not woken here but in update.
void ParentsCorner::close() {
    if (!isOpen()) return;
    show(restartQuestion, false);
    show(about, false);
    show(panel, false);
    for (const Ref<Object>& button : menuButtons) show(button, true);
}

// The back key shuts the topmost part: the about page or the question, else the corner. The
// privacy panel over the corner and the check take the key themselves.
void ParentsCorner::update() {
    const Input& input = engine().system<Input>();
    const bool privacyOpen = privacyPolicy && privacyPolicy->activeSelf();
    // Last frame's state counts too, because the menu's own update may run first. If it shuts the
    // privacy panel on this key press, the panel is already inactive here, yet privacyWasOpen_ is
    // still true and the same press does not close the corner as well.
    const bool privacyHadKey = privacyOpen || privacyWasOpen_;
    privacyWasOpen_ = privacyOpen;
    if (isOpen()) {
        // A panel opened from the corner (the privacy policy) brings the menu's buttons back
        // as it shuts; under the corner they stay hidden.
        for (const Ref<Object>& button : menuButtons) show(button, false);
        if (input.backKeyDown() && !privacyHadKey && !(parentalGate && parentalGate->isOpen())) {
            if (about && about->activeSelf()) {
                closeAbout();
            } else if (restartQuestion && restartQuestion->activeSelf()) {
                keepRooms();
            } else {
                close();
            }
        }
        showSettings();
    }
    // Called on every frame, open or not, since the question can wake only after isOpen() has
    // turned false. It comes after the key handling, so a close made in this frame is already
    // seen.
    exitNap_.wakeWhenFree(exitPopUp, isOpen(), input);
}

// A setting changes only while the corner is open, past the check: a binding elsewhere in the
// game, or a tap that reaches it some other way, changes nothing.
bool ParentsCorner::shut() const {
    if (isOpen()) return false;
    Log::line("parents' corner: shut; the settings stay as they are");
    return true;
}

// With an off picture the button swaps sprites and is never tinted; without one it keeps its
// sprite and only the colour changes.
void ParentsCorner::showOnOff(const Ref<Image>& button, const Ref<Text>& text, bool on) {
    if (button && offPicture) {
        button->setSprite(on ? onPicture : offPicture);
    } else if (button) {
        button->setColor(on ? onColor : offColor);
    }
    // As this runs every frame, the key is compared first and the text is looked up again only
    // when the state has changed.
    if (text && text->key() != (on ? "corner.on" : "corner.off"))
        engine().system<Languages>().show(*text, on ? "corner.on" : "corner.off");
}

void ParentsCorner::showSettings() {
    showOnOff(musicButton, musicText, prefs().getInt(prefkeys::kMusic, prefkeys::kOn) != 0);
    showOnOff(soundsButton, soundsText, prefs().getInt(prefkeys::kSounds, prefkeys::kOn) != 0);
    const Languages& languages = engine().system<Languages>();
    if (languageText) {
        const int choice = languageChoice();
        if (choice == 0) {
            if (languageText->key() != "corner.device")
                languages.show(*languageText, "corner.device");
        } else {
            // Choices count from 1 and tables from 0, so choice 1 is tables()[0]. languageChoice()
            // has already limited the value to the tables that exist.
            const StringTable& table = languages.tables()[static_cast<size_t>(choice - 1)];
            const std::string* name = table.find("language.name");
            const std::string shown = name ? *name : table.code;
            // The key is tested as well as the words, so a text still holding the key of the
            // device choice is replaced even if it happens to read the same.
            if (languageText->text() != shown || !languageText->key().empty())
                languageText->setText(shown);
        }
    }
    const int minutes = prefs().getInt(prefkeys::kPlayTime);
    // Stops at the shorter of the two lists, so surplus buttons are left untouched. A stored
    // number that is not in kPlayTimes leaves all the buttons in the off colour.
    for (size_t i = 0; i < playTimeButtons.size() && i < std::size(kPlayTimes); ++i)
        if (playTimeButtons[i])
            playTimeButtons[i]->setColor(kPlayTimes[i] == minutes ? onColor : offColor);
}

void ParentsCorner::setMusic(int on) {
    if (shut()) return;
    prefs().setInt(prefkeys::kMusic, on != 0 ? 1 : 0);
    showSettings();
}

void ParentsCorner::setSounds(int on) {
    if (shut()) return;
    prefs().setInt(prefkeys::kSounds, on != 0 ? 1 : 0);
    showSettings();
}

void ParentsCorner::toggleMusic() {
    if (shut()) return;
    // Uses the same default as showSettings for a key never written, so the toggle flips the state
    // the button shows.
    setMusic(prefs().getInt(prefkeys::kMusic, prefkeys::kOn) == 0 ? 1 : 0);
}

void ParentsCorner::toggleSounds() {
    if (shut()) return;
    setSounds(prefs().getInt(prefkeys::kSounds, prefkeys::kOn) == 0 ? 1 : 0);
}

int ParentsCorner::languageCount() const {
    return static_cast<int>(engine().system<Languages>().tables().size());
}

// What "Language" holds, a value no table answers to reading as the device's choice.
int ParentsCorner::languageChoice() const {
    const int choice = prefs().getInt(Languages::kChoiceKey);
    return choice >= 1 && choice <= languageCount() ? choice : 0;
}

void ParentsCorner::setLanguage(int choice) {
    if (shut()) return;
    if (choice < 0 || choice > languageCount()) {
        Log::line("parents' corner: no language " + std::to_string(choice));
        return;
    }
    if (choice == 0) {
        // The device's choice is kept as a missing key, not as a stored 0.
        prefs().deleteKey(Languages::kChoiceKey);
    } else {
        prefs().setInt(Languages::kChoiceKey, choice);
    }
    // Refreshed before the repaint, so that showSettings looks up its words after the change.
    engine().system<Languages>().refresh();
    showSettings();
}

// Round the list: as the device, then each language in the order of languages.yaml.
void ParentsCorner::nextLanguage() {
    if (shut()) return;
    // The extra 1 is the device's place. With three languages the choices run 0, 1, 2, 3 and then
    // (3 + 1) % 4 = 0.
    setLanguage((languageChoice() + 1) % (languageCount() + 1));
}

void ParentsCorner::previousLanguage() {
    if (shut()) return;
    const int count = languageCount() + 1;
    // Adding count keeps the sum from going negative. With three languages count is 4, and from 0
    // the step gives (0 + 4 - 1) % 4 = 3; a plain 0 - 1 would leave -1, which setLanguage refuses.
    setLanguage((languageChoice() + count - 1) % count);
}

void ParentsCorner::setPlayTime(int minutes) {
    if (shut()) return;
    if (std::find(std::begin(kPlayTimes), std::end(kPlayTimes), minutes) == std::end(kPlayTimes)) {
        Log::line("parents' corner: no play time of " + std::to_string(minutes) + " minutes");
        return;
    }
    prefs().setInt(prefkeys::kPlayTime, minutes);
    showSettings();
}

void ParentsCorner::choosePlayTime(int index) {
    if (shut()) return;
    // Checked before the array is read. Place 2 gives 20 minutes, while 4 or -1 is logged and
    // changes nothing.
    if (index < 0 || index >= static_cast<int>(std::size(kPlayTimes))) {
        Log::line("parents' corner: no play time " + std::to_string(index));
        return;
    }
    setPlayTime(kPlayTimes[index]);
}

void ParentsCorner::askRestart() {
    if (isOpen()) show(restartQuestion, true);
}

void ParentsCorner::restartRooms() {
    // Progress is erased only while the question is showing, so a call that did not come through
    // askRestart deletes nothing.
    if (!restartQuestion || !restartQuestion->activeSelf()) return;
    for (const char* key : kRoomProgress) prefs().deleteKey(key);
    Log::line("parents' corner: the rooms start again");
    close();
}

void ParentsCorner::keepRooms() {
    show(restartQuestion, false);
}

void ParentsCorner::openAbout() {
    if (!isOpen()) return;
    const Languages& languages = engine().system<Languages>();
    // Built afresh on each opening, so the page follows a language changed since the last one. The
    // version line comes first, then the licences' heading and the files in the order of
    // kLicenceFiles.
    std::string content = "Tidy Nest\n" +
                          replaced(languages.text("about.version"), "{version}", TN_VERSION) +
                          "\n\n" + languages.text("about.licences") + "\n\n";
    for (const char* file : kLicenceFiles) {
        if (auto text = engine().system<ContentFiles>().read(file)) {
            content += *text;
            content += "\n";
        } else {
            // A file that cannot be read is logged and left out; the page still opens with the
            // rest.
            Log::line(std::string("parents' corner: no ") + file);
        }
    }
    if (aboutText) aboutText->setContent(content);
    show(about, true);
}

void ParentsCorner::closeAbout() {
    show(about, false);
}

}  // namespace tn
