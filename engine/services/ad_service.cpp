/*
 * Forwards an ad's calls to the service that made it, which the ad holds only weakly and which
 * alone changes its state through AdBackend.
 */
#include "engine/services/ad_service.h"

#include "engine/core/log.h"

namespace tn {

void AdBackend::setState(Ad& ad, AdState state) {
    ad.state_ = state;
}
void AdBackend::setWanted(BannerAd& banner, bool visible) {
    banner.wanted_ = visible;
}

// The returned pointer keeps the service alive for the length of the forwarded call.
std::shared_ptr<AdBackend> Ad::backend() const {
    auto backend = backend_.lock();
    if (!backend)
        Log::line(std::string("Ad: the service of ") + adKindName(kind_) + " " + unitId_ +
                  " is gone; call ignored");
    return backend;
}

void Ad::load(const AdRequest& request) {
    if (auto b = backend()) b->load(*this, request);
}

void Ad::show() {
    if (auto b = backend()) b->show(*this);
}

void Ad::destroy() {
    if (auto b = backend()) b->destroy(*this);
}

void BannerAd::hide() {
    if (auto b = backend()) b->hide(*this);
}

}  // namespace tn
