#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/system.h"

namespace tn {

// How long the child has played in the present period of play, against the grown-ups' setting
// (the preference "PlayTime": minutes, 0 off). It counts real time while the game is in front
// (not while the app is in the background or without focus) and not while the rest is shown;
// game time stopping (a question, a pop-up) does not stop it. What was used and the minute of
// the last play counted are kept in the preferences, written every few seconds of play, when the
// time is up and when the app goes to the background, so a quit and a new start go on with the
// time that was left; an hour without play starts a new period. A value another writer puts in
// "PlayTimeUsed" (the test driver, a second process) is taken up at once.
class PlayClock : public System {
public:
    static constexpr std::int64_t kLongBreakMinutes = 60;
    static constexpr int kSaveEverySeconds = 15;
    static constexpr int kMostMinutes = 24 * 60;

    // Seconds since 1970 UTC: the system's clock, unless a test gives its own.
    std::function<std::int64_t()> wallClock;

    // Counts the frame that ran.
    void endFrame() override;
    // Counts `seconds` of play; none while the app is in the background.
    void count(double seconds, bool inBackground);

    // Minutes of play a period holds; 0 while play time is off.
    int limitMinutes() const;
    // Seconds of play left in this period (below 0 once overrun); none while off.
    std::optional<double> secondsLeft();
    bool timeUp();

    // The rest is shown: nothing counts until a grown-up lets play go on.
    bool resting() const { return resting_; }
    void rest();
    // A grown-up lets play go on: the period's time again, from now.
    void playOn();

private:
    // Reads the store the first time and whenever another writer changed the time used.
    void sync();
    // An hour or more since the last play counted: a new period.
    void newPeriodAfterBreak(std::int64_t now);
    void save();
    std::int64_t nowMinute() const;

    bool loaded_ = false;
    double used_ = 0;              // seconds
    std::int64_t lastMinute_ = 0;  // 0: never counted
    int written_ = 0;              // "PlayTimeUsed" as this clock last read or wrote it
    bool resting_ = false;
    bool away_ = false;  // in the background at the last frame
};

}  // namespace tn
