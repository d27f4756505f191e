/*
 * Starts with in-memory preferences, a recording platform and the test ad service, so the
 * accessors have objects to return from the outset.
 */
#include "engine/services/services.h"

#include "engine/core/engine.h"
#include "engine/services/test_ad_service.h"

namespace tn {

Services::Services()
    : prefs_(std::make_unique<Preferences>()),
      platform_(std::make_shared<RecordingPlatformServices>()),
      ads_(TestAdService::create()) {}

Services& Services::get() {
    return Engine::current().system<Services>();
}

}  // namespace tn
