#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/sdl/sdl_owners.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

// Texts drawn with the game's font (Andika, from the content) as white textures, tinted as they are
// drawn. A text is kept by (text, pixel size, wrap width, alignment) while it is drawn; one not
// drawn for a few seconds is dropped, and of those not drawn in the last frame at most
// kIdleBytes of pixels are kept (the least recently drawn go first), so that a counting number
// (a loading screen's percentage, a new text each frame) does not pile up textures.
namespace tn {

class TextCache {
public:
    // `font`: the bytes of the font file; empty, no text is drawn (said once in the log).
    TextCache(SDL_Renderer* renderer, std::string font);
    // The pixels of texts not drawn in the last frame kept at most, in bytes.
    static constexpr uint64_t kIdleBytes = uint64_t{512} * 1024;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;  // null: nothing to draw
        int width = 0, height = 0;
    };
    // `text` at `pixelSize`, lines wrapped at `wrapWidth` pixels (0: only at line breaks).
    Texture get(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment);
    // `text` wrapped in a box of `width` x `height` pixels: at `pixelSize`, or at the largest
    // smaller size whose lines all fit and whose words each fit a line, so that no text ever
    // leaves its box and no word is cut in two.
    Texture fit(const std::string& text, int pixelSize, int width, int height,
                TextAlignment alignment);
    // The size `text` takes at `pixelSize`, wrapped at `wrapWidth` (all its lines).
    struct Size {
        int width = 0, height = 0;
    };
    Size measure(const std::string& text, int pixelSize, int wrapWidth);
    // Call once per drawn frame: drops texts unused for a while.
    void endFrame();
    // The textures made since the last call (TextureCache::takeMade()).
    std::vector<const SDL_Texture*> takeMade() { return std::exchange(made_, {}); }
    void clear();
    size_t textureCount() const { return texts_.size(); }

private:
    // The font set to `pixelSize`; null when there is none or it cannot take that size.
    TTF_Font* font(int pixelSize);
    // The width of the widest word of `text` (words are parted by spaces and line breaks).
    int widestWord(const std::string& text, int pixelSize);

    struct Entry {
        Texture texture;
        TexturePtr owned;  // what `texture` points at
        uint64_t lastUsed = 0;
        uint64_t bytes = 0;
    };
    SDL_Renderer* renderer_;
    std::string font_;
    bool fontMissingReported_ = false;
    uint64_t frame_ = 0;
    std::vector<const SDL_Texture*> made_;
    TTF_Font* ttf_ = nullptr;  // opened on the first text
    int ttfSize_ = 0;          // the size it is set to
    std::map<std::tuple<std::string, int, int, TextAlignment>, Entry> texts_;
    // The size `fit` chose for (text, pixel size, width, height), dropped as the texts are.
    struct Fitted {
        int pixelSize = 0;
        uint64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, int, int>, Fitted> fitted_;
};

}  // namespace tn
