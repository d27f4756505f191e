/*
 * Checks that the game's content can come entirely through a FileSource. PackedFiles holds the
 * content in memory and notes which files are read; scenes, sounds and the font are loaded from
 * it, and a log listener catches what the renderer or the audio complains about. The last test
 * compares SDL's own file source with the disk's, on files that exist and on paths that are not
 * files.
 */
#include "platform/sdl/sdl_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "platform/host/game_host.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/sdl_audio.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

// The game's content packed into memory under a folder name that is nowhere on disk, as a
// phone's package holds it: whatever read content past the file source would find nothing.
class PackedFiles final : public FileSource {
public:
    static constexpr const char* kFolder = "packed-assets/content";

    // leaveOut takes names relative to the content folder, such as sfx/drop.wav, which is stored
    // as packed-assets/content/sfx/drop.wav. All files are read here, once, so later reads do not
    // touch the disk.
    explicit PackedFiles(const std::set<std::string>& leaveOut = {}) {
        for (const auto& entry : fs::recursive_directory_iterator(TN_CONTENT_DIR)) {
            const std::string name = fs::relative(entry.path(), TN_CONTENT_DIR).string();
            if (entry.is_regular_file() && !leaveOut.count(name))
                files_[std::string(kFolder) + "/" + name] = *diskFiles()->read(entry.path());
        }
    }
    bool has(const std::string& path) const override { return files_.count(path) > 0; }
    // Notes only reads that find a file; has leaves no trace. read_ is mutable because the
    // interface makes reading const.
    std::optional<std::string> read(const std::string& path) const override {
        auto it = files_.find(path);
        if (it == files_.end()) return std::nullopt;
        read_.insert(path);
        return it->second;
    }
    bool wasRead(const std::string& name) const {
        return read_.count(std::string(kFolder) + "/" + name) > 0;
    }

private:
    std::map<std::string, std::string> files_;
    mutable std::set<std::string> read_;
};

// The pack's folder is the only content folder given, so there is no second place to find a
// missing file.
HostOptions packed(const std::string& scene, std::shared_ptr<const PackedFiles> files) {
    HostOptions o;
    o.scene = scene;
    o.contentDirs = {PackedFiles::kFolder};
    o.files = std::move(files);
    return o;
}

std::vector<std::string> gameScenes() {
    std::vector<std::string> names;
    // stem drops only the last extension, so "1. MainMenu Scene.yaml" keeps the dot after its
    // number.
    for (const auto& entry : fs::directory_iterator(std::string(TN_CONTENT_DIR) + "/scenes"))
        names.push_back(entry.path().stem().string());
    return names;
}

// Every scene of the game loads and draws from the pack: scene files, included templates,
// pictures and sounds (their lengths), and the font its texts are drawn with.
TEST(PackedContent, EverySceneLoadsAndDrawsFromThePack) {
    // One pack serves all scenes, so the wasRead checks at the end cover the reads of the whole
    // loop.
    auto files = std::make_shared<const PackedFiles>();
    std::vector<std::string> said;
    int id = Log::addListener([&](const std::string& l) { said.push_back(l); });
    for (const std::string& scene : gameScenes()) {
        SCOPED_TRACE(scene);
        GameHost host(packed(scene, files));
        OffscreenRenderer pixels(host);
        std::string error;
        ASSERT_TRUE(host.start(error)) << error;
        host.runFrames(2);
        pixels.render();
        EXPECT_EQ(pixels.error(), "");
    }
    Log::removeListener(id);
    // Only lines that start with "render:" count as failures here; other log lines may appear.
    for (const std::string& line : said)
        EXPECT_EQ(line.rfind("render:", 0), std::string::npos) << line;
    EXPECT_TRUE(files->wasRead("scenes/1. MainMenu Scene.yaml"));
    EXPECT_TRUE(files->wasRead("fonts/Andika-Regular.ttf"));
    EXPECT_TRUE(files->wasRead("sfx/menu_music_loop.wav"));
    EXPECT_TRUE(files->wasRead("art/menu/background.svg"));
}

TEST(PackedContent, SoundsPlayFromThePack) {
    auto files = std::make_shared<const PackedFiles>();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = SdlAudio::open();
    // The driver was chosen in open, so the variable can go before the check that might end the
    // test.
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(audio, nullptr);
    const std::string folder = PackedFiles::kFolder;
    audio->playOneShot(1, {"drop", folder + "/sfx/drop.wav", 0, files}, 1);
    EXPECT_EQ(audio->playingChannels(), 1);
    std::vector<std::string> said;
    // Added after the first sound, so the list holds only what the missing file causes. That clip
    // takes no channel, and the count stays at 1.
    int id = Log::addListener([&](const std::string& l) { said.push_back(l); });
    audio->playOneShot(1, {"gone", folder + "/sfx/gone.wav", 0, files}, 1);
    Log::removeListener(id);
    EXPECT_EQ(audio->playingChannels(), 1);
    EXPECT_EQ(said, std::vector<std::string>{"audio: cannot read " + folder + "/sfx/gone.wav"});
}

// Content without the font still plays; its texts are not drawn, and the log says so once.
TEST(PackedContent, APackWithoutTheFontSaysSoOnce) {
    // kFontFile has to be spelled as the pack names its files, relative to the content folder, for
    // the font to be left out.
    auto files = std::make_shared<const PackedFiles>(std::set<std::string>{kFontFile});
    EXPECT_EQ(readFont(*files, {PackedFiles::kFolder}), "");
    GameHost host(packed("1. MainMenu Scene", files));
    OffscreenRenderer pixels(host);
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    int lines = 0;
    int id = Log::addListener([&](const std::string& l) {
        lines += l == "render: no font in the content, texts are not drawn";
    });
    // Draws three times with the listener added after the start, so the one line has to come from
    // drawing and must not repeat each frame.
    for (int i = 0; i < 3; ++i) {
        host.runFrame();
        pixels.render();
    }
    Log::removeListener(id);
    EXPECT_EQ(lines, 1);
}

// SDL's reader, which on a phone opens the package's assets, reads files as the disk does.
TEST(SdlFiles, ReadsWhatTheDiskHoldsAndNothingElse) {
    const std::string content = TN_CONTENT_DIR;
    const FileSource& sdl = *sdlFiles();
    for (const char* name : {"scenes/LoadingScene.yaml", "fonts/OFL.txt", "sfx/drop.wav"}) {
        SCOPED_TRACE(name);
        // Checked apart from the contents, because two failed reads would also compare equal
        // below.
        EXPECT_TRUE(sdl.has(content + "/" + name));
        EXPECT_EQ(sdl.read(content + "/" + name), diskFiles()->read(content + "/" + name));
    }
    // A folder and an empty path have to fail like an absent file. On Linux, fopen can open a
    // folder for reading, so a successful open does not prove there is a file.
    for (const std::string& missing :
         {content + "/no-such-file", content + "/scenes", std::string()}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(sdl.has(missing));
        EXPECT_FALSE(sdl.read(missing));
        EXPECT_FALSE(diskFiles()->has(missing));
    }
    std::string error;
    Engine engine;
    EXPECT_TRUE(SceneLoader(content, sdlFiles()).load("LoadingScene", error)) << error;
}

}  // namespace
}  // namespace tn
