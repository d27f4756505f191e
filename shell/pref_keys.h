#pragma once

// Keys of the persistent preferences store. Every value is an integer; an absent key reads 0
// unless its reader gives another default.
namespace tn::prefkeys {

// Room number of the room finished last (0: none yet).
inline constexpr const char* kLevelPassed = "LevelPassed";
// The "LevelPassed" value the selection screen has already shown as unlocked.
inline constexpr const char* kPreviousLevel = "PreviousLevel";
// 1 once the first / second rewarded-video unlock button has been used.
inline constexpr const char* kVideo1 = "Video1";
inline constexpr const char* kVideo2 = "Video2";
// 1 once the player chose to rate the game.
inline constexpr const char* kIsWeRated = "IsWeRated";
// 1 once the player confirmed the privacy pop-up of the main menu.
inline constexpr const char* kConsent = "Consent";
// Present once the advertising-consent question is answered: 1 accepted, 0 declined. Ads stay
// non-personalised whatever it holds.
inline constexpr const char* kConsentSet = "ConsentSet";
// The grown-ups' corner: music and the other sounds, 1 on (also when absent, as in a file of an
// older build), 0 off; read with `getInt(key, kOn)`.
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kSounds = "Sounds";
inline constexpr int kOn = 1;
// Minutes of play the play-time limit allows: 0 off (absent too), 10, 20 or 30.
inline constexpr const char* kPlayTime = "PlayTime";
// Seconds played in the present period of play, and the minute of the last play counted
// (minutes since 1970 UTC): an hour away starts a new period.
inline constexpr const char* kPlayTimeUsed = "PlayTimeUsed";
inline constexpr const char* kPlayTimeLast = "PlayTimeLast";
// The language of the texts, "Language", is the engine's: `Languages::kChoiceKey`
// (engine/content/languages.h).

}  // namespace tn::prefkeys
