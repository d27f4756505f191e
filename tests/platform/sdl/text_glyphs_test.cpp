// Every character of every language's table is one the game's font draws: a letter the font
// lacks would show as an empty box to the grown-up reading it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/content/string_table.h"
#include "engine/ui/code_points.h"
#include "platform/host/game_host.h"
#include "platform/sdl/sdl_libraries.h"

namespace tn {
namespace {

class TextGlyphs : public ::testing::Test {
protected:
    void SetUp() override {
        if (!libraries_.ok() || font_.empty()) GTEST_SKIP() << "no SDL_ttf or no Andika font";
        ttf_ =
            TTF_OpenFontRW(SDL_RWFromConstMem(font_.data(), static_cast<int>(font_.size())), 1, 32);
        ASSERT_NE(ttf_, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        if (ttf_) TTF_CloseFont(ttf_);
    }
    // The characters of `text` the font has no glyph for.
    std::set<uint32_t> missing(const std::string& text) const {
        std::set<uint32_t> out;
        // A line break is no glyph: the text is drawn on a new line there.
        for (const CodePoint& cp : codePoints(text))
            if (cp.value != '\n' && !TTF_GlyphIsProvided32(ttf_, cp.value)) out.insert(cp.value);
        return out;
    }

    SdlLibraries libraries_{0};
    const std::string font_ = readFont(*diskFiles(), {TN_CONTENT_DIR});
    TTF_Font* ttf_ = nullptr;
};

TEST_F(TextGlyphs, EveryCharacterOfEveryTableHasAGlyph) {
    std::vector<StringTable> tables;
    std::string error;
    ASSERT_TRUE(readStringTables(*diskFiles(), {TN_CONTENT_DIR}, tables, error)) << error;
    ASSERT_EQ(tables.size(), 10u);
    for (const StringTable& t : tables) {
        SCOPED_TRACE(t.file);
        for (const auto& [key, text] : t.texts)
            for (uint32_t cp : missing(text))
                ADD_FAILURE() << key << ": no glyph for U+" << std::hex << cp;
        for (int n = 0; n < StringTable::kNumbers; ++n)
            for (uint32_t cp : missing(t.number(n)))
                ADD_FAILURE() << n << ": no glyph for U+" << std::hex << cp;
    }
}

// The check finds what the font lacks: Andika draws Latin, Greek and Cyrillic, not Chinese.
TEST_F(TextGlyphs, ACharacterTheFontLacksIsFound) {
    EXPECT_EQ(missing("Tschüss, ребёнок, çocuğu, świeże, à"), std::set<uint32_t>{});
    EXPECT_EQ(missing("a\xE4\xB8\x80z"), std::set<uint32_t>{0x4E00});
}

}  // namespace
}  // namespace tn
