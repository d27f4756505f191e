#include "platform/sdl/app_lifecycle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/services/services.h"
#include "engine/ui/image.h"
#include "platform/host/game_host.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/sdl_renderer.h"
#include "tests/support/counting_audio.h"
#include "tests/support/object_at.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The loading screen (its bar fills with game time) with a preferences file, drawn by the
// window's renderer code into a surface, its events fed as the window feeds them.
class AppLifecycleTest : public ::testing::Test {
protected:
    AppLifecycleTest() : libraries_(0), host_(options()) {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 600, 400, 32, SDL_PIXELFORMAT_RGBA32));
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), host_.font());
        life_ = std::make_unique<AppLifecycle>(host_.engine(), *drawer_);
        auto audio = std::make_unique<CountingAudio>();
        audio_ = audio.get();
        host_.engine().system<AudioSystem>().setBackend(std::move(audio));
        host_.engine().system<RenderSystem>().setViewSize(600, 400);
    }
    ~AppLifecycleTest() override {
        life_.reset();
        drawer_.reset();
        fs::remove_all(dir_);
    }
    void SetUp() override {
        ASSERT_TRUE(libraries_.ok() && renderer_) << SDL_GetError();
        std::string error;
        ASSERT_TRUE(host_.start(error)) << error;
        host_.engine().system<Services>().prefs().setInt("LevelPassed", 1);
    }

    HostOptions options() {
        fs::create_directories(dir_);
        HostOptions o;
        o.scene = "LoadingScene";
        o.contentDirs = {TN_CONTENT_DIR};
        o.prefsPath = (dir_ / "prefs.txt").string();
        return o;
    }
    // The window's order: the app's life first, then the input.
    void feed(const SDL_Event& e) {
        if (!life_->handle(e)) input_.handle(e);
    }
    // One frame, drawn unless the app is in the background; how many draws it made.
    void frame() {
        host_.runFrame();
        if (life_->drawing()) draw();
    }
    void draw() {
        SDL_FillRect(surface_.get(), nullptr, 0);
        drawer_->draw(host_.engine().system<RenderSystem>().lastDrawList(),
                      cameraView(host_.engine()));
        ++draws_;
    }
    float fill() {
        return test::objectAt(host_.engine(), "UI/LoadingBar/fill").get<Image>()->fillAmount();
    }
    // The preferences file as written last: a rewrite renames a new file over it.
    std::pair<ino_t, timespec> prefsFile() const {
        struct stat s {};
        ::stat((dir_ / "prefs.txt").c_str(), &s);
        return {s.st_ino, s.st_mtim};
    }
    std::vector<Uint8> pixels() const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels);
        return {p, p + size_t(surface_->pitch) * size_t(surface_->h)};
    }

    const fs::path dir_ =
        fs::path(::testing::TempDir()) / ("lifecycle-" + std::to_string(::getpid()));
    SdlLibraries libraries_;
    GameHost host_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<AppLifecycle> life_;
    SdlInput input_{host_.engine().system<Input>()};
    CountingAudio* audio_ = nullptr;
    int draws_ = 0;
};

// A phone's home key and return: focus goes, then the app; it comes back the other way.
TEST_F(AppLifecycleTest, TheBackgroundStandsStillSilentAndUndrawnUntilTheGameIsBack) {
    frame();
    const float before = fill();
    ASSERT_GT(before, 0);
    const auto saved = prefsFile();
    for (Uint32 type : {Uint32(SDL_APP_WILLENTERBACKGROUND), Uint32(SDL_APP_DIDENTERBACKGROUND)})
        feed(appEvent(type));
    feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(life_->paused());
    EXPECT_FALSE(life_->drawing());
    EXPECT_EQ(audio_->pauses, 1);
    EXPECT_EQ(host_.engine().time.timeScale, 0);
    for (int i = 0; i < 30; ++i) frame();
    feed(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // still in the background
    feed(appEvent(SDL_APP_LOWMEMORY));
    feed(appEvent(SDL_APP_WILLENTERFOREGROUND));
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(fill(), before);
    EXPECT_EQ(draws_, 1);
    EXPECT_EQ(audio_->resumes, 0);

    feed(appEvent(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_TRUE(life_->drawing());
    EXPECT_FALSE(life_->paused());
    EXPECT_EQ(audio_->resumes, 1);
    EXPECT_EQ(host_.engine().time.timeScale, 1);
    frame();
    EXPECT_GT(fill(), before);
    EXPECT_EQ(draws_, 2);
    EXPECT_GT(drawer_->textures().textureCount(), 0u);  // let go on low memory, made again
    // Nothing was saved on the way: every key was written when it was set, once.
    const auto after = prefsFile();
    EXPECT_EQ(after.first, saved.first);
    EXPECT_EQ(after.second.tv_sec, saved.second.tv_sec);
    EXPECT_EQ(after.second.tv_nsec, saved.second.tv_nsec);
}

// A desktop window that loses focus pauses too, and draws on.
TEST_F(AppLifecycleTest, LostFocusPausesAndKeepsDrawing) {
    feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    frame();
    EXPECT_EQ(draws_, 1);
    EXPECT_EQ(audio_->pauses, 1);
    feed(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(audio_->resumes, 1);
    EXPECT_FALSE(life_->paused());
}

// After the renderer lost its textures the same frame is drawn again from new ones.
TEST_F(AppLifecycleTest, ARendererResetDrawsTheSamePicturesAgain) {
    frame();
    const std::vector<Uint8> first = pixels();
    for (Uint32 type : {Uint32(SDL_RENDER_TARGETS_RESET), Uint32(SDL_RENDER_DEVICE_RESET)}) {
        SCOPED_TRACE(type);
        ASSERT_GT(drawer_->textures().textureCount(), 0u);
        feed(appEvent(type));
        EXPECT_EQ(drawer_->textures().textureCount(), 0u);
        EXPECT_EQ(drawer_->texts().textureCount(), 0u);
        draw();
        EXPECT_GT(drawer_->textures().textureCount(), 0u);
        EXPECT_TRUE(pixels() == first);
    }
}

// The phone's back key is input, not the app's life: it reaches the game as its back key.
TEST_F(AppLifecycleTest, TheBackKeyReachesTheGame) {
    Input& input = host_.engine().system<Input>();
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    EXPECT_FALSE(life_->handle(back));
    input.endFrame();
    feed(back);
    input.beginFrame();
    EXPECT_TRUE(input.backKeyDown());
}

}  // namespace
}  // namespace tn
