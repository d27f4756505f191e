#include "platform/sdl/device_languages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tn {
namespace {

// An environment variable set for one test and put back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// On the desktop SDL reads the user's languages from LANG, then the list in LANGUAGE; each comes
// as language and region, or the language alone.
TEST(DeviceLanguages, TheUsersLanguagesInOrderWithTheirRegion) {
    ScopedEnv language("LANGUAGE", "pt_BR:de");
    ScopedEnv lang("LANG", "fr_FR.UTF-8");
    std::vector<std::string> got = deviceLanguages();
    EXPECT_EQ(got, (std::vector<std::string>{"fr-FR", "pt-BR", "de"}));
}

}  // namespace
}  // namespace tn
