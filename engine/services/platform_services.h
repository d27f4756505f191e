#pragma once
// What the game asks of the device besides drawing and sound: network reachability, opening a
// web address in the platform's own opener (never a shell), and quitting. The headless recorder
// executes nothing and keeps what was asked, for tests and the driver.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/frame_clock.h"

namespace tn {

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    virtual bool isNetworkReachable() = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void quit() = 0;
};

class RecordingPlatformServices final : public PlatformServices {
public:
    struct Event {
        enum class Kind { OpenUrl, Quit };
        std::int64_t frame = 0;
        Kind kind = Kind::OpenUrl;
        std::string url;  // for OpenUrl

        bool operator==(const Event&) const = default;
    };

    bool isNetworkReachable() override { return reachable_; }
    void openUrl(const std::string& url) override { record(Event::Kind::OpenUrl, url); }
    void quit() override { record(Event::Kind::Quit, {}); }

    void setNetworkReachable(bool reachable) { reachable_ = reachable; }
    // Without a clock every event is stamped frame 0.
    void setClock(FrameClock clock) { clock_ = std::move(clock); }
    const std::vector<Event>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

private:
    void record(Event::Kind kind, std::string url) {
        events_.push_back({clock_ ? clock_() : 0, kind, std::move(url)});
    }

    bool reachable_ = true;
    FrameClock clock_;
    std::vector<Event> events_;
};

}  // namespace tn
