/*
 * Holds a request back until a four-digit question is answered, then opens a link, runs a callback
 * or both. Both ways in end in ask(), which stores the callbacks and shows either a question or
 * the rest message. While the check is open, update() moves it from rest to question and follows
 * language changes. The pad's handlers act only while a question can be answered. A request ends
 * in confirm() or close(), and both clear the stored state before they run a callback.
 */
#include "shell/parental_gate.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/languages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "shell/game_state.h"

namespace tn {
namespace {

// `format` with its first `{name}` replaced by `value` (left as it is without one).
std::string filled(std::string format, const std::string& name, const std::string& value) {
    const std::string place = "{" + name + "}";
    // Only the format is searched, and only once, so braces inside the inserted value stay as they
    // are.
    const size_t at = format.find(place);
    if (at != std::string::npos) format.replace(at, place.size(), value);
    return format;
}

// 65 s as "1:05".
std::string minutesAndSeconds(long seconds) {
    // For 65, s is 5, which needs the padding zero, and 65 / 60 gives 1. 240 gives "4:00". Minutes
    // do not roll over into hours.
    const long s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace

void ParentalGate::describe(ClassBuilder<ParentalGate>& c) {
    c.field("panel", &ParentalGate::panel)
        .field("pad", &ParentalGate::pad)
        .field("questionText", &ParentalGate::questionText)
        .field("entryText", &ParentalGate::entryText)
        .field("restNote", &ParentalGate::restNote)
        .field("restText", &ParentalGate::restText)
        .field("questionKey", &ParentalGate::questionKey)
        .field("digitSeparator", &ParentalGate::digitSeparator)
        .field("restKey", &ParentalGate::restKey)
        .field("answer", &ParentalGate::answer_)  // read by the test driver; each question sets it
        .method("Digit", &ParentalGate::digit)
        .method("Delete", &ParentalGate::erase)
        .method("Confirm", &ParentalGate::confirm)
        .method("NewQuestion", &ParentalGate::newQuestion)
        .method("Cancel", &ParentalGate::cancel);
}
TN_REGISTER_BEHAVIOUR(ParentalGate);

ParentalGate* ParentalGate::find(Engine& engine) {
    // Roots are taken in the engine's order and the first hit returns, so with several checks in
    // the scene the later ones are not reached from here.
    for (Object* root : engine.roots())
        for (ParentalGate* gate : root->getInChildren<ParentalGate>(true)) return gate;
    return nullptr;
}

void ParentalGate::start() {
    // A request may arrive before start() runs; its panel must then stay up.
    if (panel && !isOpen()) panel->setActive(false);
}

bool ParentalGate::resting() const {
    Engine& e = engine();
    // The comparison is strict, so the rest is over at exactly restUntil. The initial value 0
    // means no rest.
    return e.time.unscaledTime < e.system<GameState>().parentalCheck.restUntil;
}

void ParentalGate::openAfterCheck(std::string url, std::function<void()> onOpened,
                                  std::function<void()> onCancel) {
    // Closing comes first because close() clears url_ and runs the earlier request's cancel step;
    // done later, it would wipe the new request. With an empty address the method stops after
    // this, and neither of the new callbacks runs.
    if (isOpen()) close();
    if (url.empty()) {
        Log::line("parental gate: no address to open");
        return;
    }
    url_ = std::move(url);
    ask(std::move(onOpened), std::move(onCancel));
}

void ParentalGate::passThen(std::function<void()> onPassed, std::function<void()> onCancel) {
    if (isOpen()) close();
    // An empty url_ is how confirm() knows that there is no link to open.
    url_.clear();
    ask(std::move(onPassed), std::move(onCancel));
}

void ParentalGate::ask(std::function<void()> onPassed, std::function<void()> onCancel) {
    open_ = true;
    onPassed_ = std::move(onPassed);
    onCancel_ = std::move(onCancel);
    // The texts are set before the panel is shown. Opening during a rest draws no question;
    // update() does that when the rest runs out.
    if (resting()) {
        showRest();
    } else {
        pose();
    }
    if (panel) panel->setActive(true);
}

void ParentalGate::update() {
    if (!isOpen()) return;
    const StringTable* table = engine().system<Languages>().current();
    if (table && table->code != languageShown_) {
        // Once a rest has been shown, the old question is not rewritten, since pose() will replace
        // it anyway.
        if (!resting() && !restShown_) showQuestion();
        // No real count of seconds equals -1, so showRest() writes its text in the new language
        // even within the same second.
        restSecondsShown_ = -1;
    }
    if (resting()) {
        showRest();
    } else if (restShown_) {
        pose();
    }
}

void ParentalGate::pose() {
    Random& random = engine().random;
    answer_.clear();
    // Each digit is drawn on its own, so digits can repeat, and as text a leading zero is kept:
    // "0330" is a possible answer. The draw has to stay below 10, as '0' + 10 is no longer a
    // digit.
    for (int i = 0; i < kDigits; ++i) answer_ += static_cast<char>('0' + random.range(0, 10));
    showQuestion();
    entered_.clear();
    showEntry();
    restShown_ = false;
    if (pad) pad->setActive(true);
    if (restNote) restNote->setActive(false);
}

// The digits of `answer_` in words, in the language in force.
void ParentalGate::showQuestion() {
    const Languages& languages = engine().system<Languages>();
    if (const StringTable* table = languages.current()) languageShown_ = table->code;
    std::string words;
    // Reads answer_ without drawing again, which lets update() call it to translate a question in
    // progress. For '7' the subtraction gives 7, whose number word is looked up.
    for (size_t i = 0; i < answer_.size(); ++i) {
        if (i > 0) words += digitSeparator;
        words += languages.number(answer_[i] - '0');
    }
    if (questionText) questionText->setText(filled(languages.text(questionKey), "digits", words));
}

// "7 2 _ _": the digits typed and a blank for each one to come.
void ParentalGate::showEntry() {
    if (!entryText) return;
    std::string shown;
    for (int i = 0; i < kDigits; ++i) {
        if (i > 0) shown += ' ';
        shown += i < static_cast<int>(entered_.size()) ? entered_[i] : '_';
    }
    entryText->setText(shown);
}

void ParentalGate::showRest() {
    const double left =
        engine().system<GameState>().parentalCheck.restUntil - engine().time.unscaledTime;
    // Rounding up shows 29.2 s as 0:30, and the floor of 1 keeps 0:00 from appearing.
    const long seconds = std::max(1L, static_cast<long>(std::ceil(left)));
    // The switch from pad to message happens once per rest, although update() calls this every
    // frame. pose() clears the flag.
    if (!restShown_) {
        restShown_ = true;
        entered_.clear();
        if (pad) pad->setActive(false);
        if (restNote) restNote->setActive(true);
        restSecondsShown_ = -1;
    }
    // The text is rewritten only when the whole second changes.
    if (seconds == restSecondsShown_) return;
    restSecondsShown_ = seconds;
    const Languages& languages = engine().system<Languages>();
    if (const StringTable* table = languages.current()) languageShown_ = table->code;
    if (restText)
        restText->setText(filled(languages.text(restKey), "time", minutesAndSeconds(seconds)));
}

void ParentalGate::digit(int value) {
    if (!asking()) return;
    if (value < 0 || value > 9) {
        Log::line("parental gate: no digit " + std::to_string(value));
        return;
    }
    // Further digits are ignored once four are typed; they do not push out earlier ones.
    if (static_cast<int>(entered_.size()) >= kDigits) return;
    entered_ += static_cast<char>('0' + value);
    showEntry();
}

void ParentalGate::erase() {
    // pop_back() on an empty string is undefined, so an empty entry has to stop here.
    if (!asking() || entered_.empty()) return;
    entered_.pop_back();
    showEntry();
}

void ParentalGate::confirm() {
    if (!asking() || static_cast<int>(entered_.size()) < kDigits) return;
    GameState::ParentalCheck& check = engine().system<GameState>().parentalCheck;
    if (entered_ != answer_) {
        Log::line("parental gate: wrong answer");
        constexpr int kLast = static_cast<int>(std::size(kRests)) - 1;
        // The count is read before it is raised: 0 earlier mistakes give kRests[0], 30 s, and 3
        // give 240 s. From 4 on, the index is held at kLast, which is 3.
        const double rest = kRests[std::min(check.wrongAnswers, kLast)];
        ++check.wrongAnswers;
        check.restUntil = engine().time.unscaledTime + rest;
        showRest();
        return;
    }
    check = {};
    // The request is moved into locals and the check is shut before anything runs, so the passed
    // step may ask again without its new request being cleared. Moved-from members have no
    // dependable value, hence the explicit clearing. The cancel step is dropped without being run.
    const std::string url = std::move(url_);
    auto passed = std::move(onPassed_);
    open_ = false;
    url_.clear();
    onPassed_ = nullptr;
    onCancel_ = nullptr;
    if (panel) panel->setActive(false);
    if (!url.empty()) Services::get().platform().openUrl(url);
    if (passed) passed();
}

void ParentalGate::newQuestion() {
    // Does nothing during a rest, so it cannot be used to cut the wait short, and it leaves the
    // count of wrong answers alone.
    if (asking()) pose();
}

void ParentalGate::cancel() {
    if (isOpen()) close();
}

// Drops the waiting request; its cancel step runs last, after the check is shut.
void ParentalGate::close() {
    // Taken out first for the same reason as in confirm(): the cancel step may open the check
    // again. The rest and the count in the game state are not touched.
    auto cancelled = std::move(onCancel_);
    open_ = false;
    url_.clear();
    onPassed_ = nullptr;
    onCancel_ = nullptr;
    entered_.clear();
    if (panel) panel->setActive(false);
    if (cancelled) cancelled();
}

}  // namespace tn
