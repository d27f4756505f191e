/*
 * Adds up played seconds against a limit in minutes and keeps the sum in the preferences. Each
 * frame enters through endFrame into count, which syncs with the store, settles a long break and
 * only then adds the frame's time. rest and playOn bracket a pause in which nothing is counted.
 */
#include "shell/play_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "shell/pref_keys.h"

namespace tn {

void PlayClock::endFrame() {
    const Time& time = Engine::current().time;
    count(time.unscaledDeltaTime, time.inBackground);
}

int PlayClock::limitMinutes() const {
    // A negative setting reads as 0, which is off, and anything above 1440 is held to one day.
    return std::clamp(Services::get().prefs().getInt(prefkeys::kPlayTime), 0, kMostMinutes);
}

std::optional<double> PlayClock::secondsLeft() {
    const int limit = limitMinutes();
    if (limit == 0) return std::nullopt;
    sync();
    // With a limit of 10 and 630 seconds used this gives -30.
    return limit * 60.0 - used_;
}

bool PlayClock::timeUp() {
    const std::optional<double> left = secondsLeft();
    return left && *left <= 0;
}

void PlayClock::count(double seconds, bool inBackground) {
    if (limitMinutes() == 0 || resting_) return;
    sync();
    if (inBackground) {
        // The app may be ended from the background without a word: what was played is kept.
        if (!away_) save();
        away_ = true;
        return;
    }
    away_ = false;
    const std::int64_t now = nowMinute();
    // Must run before lastMinute_ is overwritten below, or the gap would always measure 0.
    newPeriodAfterBreak(now);
    lastMinute_ = now;
    // Taken before the frame is added, so the frame that crosses the limit is saved at once.
    const bool wasUp = timeUp();
    used_ += seconds;
    // With 30 written, the next regular save comes when used_ reaches 45.
    if (std::floor(used_) >= written_ + kSaveEverySeconds || (!wasUp && timeUp())) save();
}

void PlayClock::rest() {
    resting_ = true;
    Log::line("play time: time to rest");
    save();
}

void PlayClock::playOn() {
    resting_ = false;
    used_ = 0;
    lastMinute_ = nowMinute();
    Log::line("play time: a grown-up lets play go on");
    save();
}

void PlayClock::sync() {
    const Preferences& prefs = Services::get().prefs();
    const int stored = prefs.getInt(prefkeys::kPlayTimeUsed);
    // Between saves used_ runs ahead of the store, so loading an unchanged value again would lose
    // the unsaved seconds.
    if (loaded_ && stored == written_) return;
    loaded_ = true;
    used_ = std::max(0, stored);
    // Keeps the raw value, even a negative one, so the next sync finds it equal and does not load
    // again.
    written_ = stored;
    lastMinute_ = prefs.getInt(prefkeys::kPlayTimeLast);
    newPeriodAfterBreak(nowMinute());
}

// A clock put back (the last play in the future) is no break.
void PlayClock::newPeriodAfterBreak(std::int64_t now) {
    if (lastMinute_ <= 0 || now - lastMinute_ < kLongBreakMinutes) return;
    if (used_ > 0) Log::line("play time: a new period after a break");
    used_ = 0;
    lastMinute_ = now;
}

void PlayClock::save() {
    Preferences& prefs = Services::get().prefs();
    written_ = static_cast<int>(std::floor(used_));
    if (lastMinute_ > 0) prefs.setInt(prefkeys::kPlayTimeLast, static_cast<int>(lastMinute_));
    prefs.setInt(prefkeys::kPlayTimeUsed, written_);
}

std::int64_t PlayClock::nowMinute() const {
    const std::int64_t seconds = wallClock
                                     ? wallClock()
                                     : std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count();
    return seconds / 60;
}

}  // namespace tn
