#pragma once
#include <memory>

#include "engine/core/system.h"
#include "engine/services/ad_service.h"
#include "engine/services/platform_services.h"
#include "engine/services/prefs.h"

namespace tn {

// Where game code finds the preferences store, the platform's services and the advertising
// service. The app installs the real ones; without that, everything is in memory and recorded.
class Services : public System {
public:
    Services();
    static Services& get();

    Preferences& prefs() { return *prefs_; }
    PlatformServices& platform() { return *platform_; }
    AdService& ads() { return *ads_; }

    void setPrefs(std::unique_ptr<Preferences> p) { prefs_ = std::move(p); }
    void setPlatform(std::shared_ptr<PlatformServices> p) { platform_ = std::move(p); }
    void setAds(std::shared_ptr<AdService> a) { ads_ = std::move(a); }

    // Ad events reach the game here, once per frame, after its other work.
    void endFrame() override { ads_->pump(); }

private:
    std::unique_ptr<Preferences> prefs_;
    std::shared_ptr<PlatformServices> platform_;
    std::shared_ptr<AdService> ads_;
};

}  // namespace tn
