#include "engine/services/platform_services.h"

#include <gtest/gtest.h>

namespace tn {
namespace {

using Event = RecordingPlatformServices::Event;

TEST(RecordingPlatformServicesTest, RecordsUrlsAndQuitInOrderWithTheirFrames) {
    RecordingPlatformServices platform;
    std::int64_t frame = 3;
    // The clock captures the variable by reference, so changing frame later changes the stamp of
    // later events.
    platform.setClock([&] { return frame; });
    PlatformServices& services = platform;

    EXPECT_TRUE(services.isNetworkReachable());
    platform.setNetworkReachable(false);
    EXPECT_FALSE(services.isNetworkReachable());

    services.openUrl("https://example.org/privacy?a=1&b=2");
    frame = 5;
    // quit() is only recorded; calls after it still work.
    services.quit();
    services.openUrl("market://details?id=x");
    EXPECT_EQ(platform.events(),
              (std::vector<Event>{{3, Event::Kind::OpenUrl, "https://example.org/privacy?a=1&b=2"},
                                  {5, Event::Kind::Quit, ""},
                                  {5, Event::Kind::OpenUrl, "market://details?id=x"}}));
    platform.clearEvents();
    EXPECT_TRUE(platform.events().empty());
}

}  // namespace
}  // namespace tn
