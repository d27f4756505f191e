/*
 * Turns strings into textures with SDL_ttf and remembers the results in two maps: the textures
 * themselves and, for boxed texts, the size that was found to fit. A boxed text goes through fit,
 * which measures candidate sizes and then hands the chosen one to get, where the texture is looked
 * up or rendered. One font object serves everything and is resized on demand, so each measuring or
 * rendering step first asks font() for its size. Entries are stamped with a frame counter that
 * endFrame advances, and those stamps decide what is dropped.
 */
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

namespace tn {
namespace {

constexpr uint64_t kKeepFrames = 300;  // about five seconds at 60 frames a second

int ttfAlign(TextAlignment a) {
    switch (a) {
        case TextAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlignment::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string font)
    : renderer_(renderer), font_(std::move(font)) {}

TextCache::~TextCache() {
    clear();
    // The open font reads straight from the bytes in font_, so it is closed here, before the
    // members are destroyed.
    if (ttf_) TTF_CloseFont(ttf_);
}

TTF_Font* TextCache::font(int pixelSize) {
    if (ttf_ && pixelSize != ttfSize_ && TTF_SetFontSize(ttf_, pixelSize) == 0)
        ttfSize_ = pixelSize;
    if (ttf_ && pixelSize == ttfSize_) return ttf_;
    // With a font already open, this is reached only when resizing failed; ttfSize_ still holds
    // the old size, so a later call can go on using it.
    if (ttf_ || fontMissingReported_) return nullptr;
    // One font for every size: each font opened is a parse of the file, kept while it is open.
    ttf_ = font_.empty()
               ? nullptr
               : TTF_OpenFontRW(SDL_RWFromConstMem(font_.data(), static_cast<int>(font_.size())), 1,
                                pixelSize);
    if (!ttf_) {
        Log::line(font_.empty() ? std::string("render: no font in the content, texts are not drawn")
                                : std::string("render: cannot open the font: ") + TTF_GetError());
        fontMissingReported_ = true;
        return nullptr;
    }
    ttfSize_ = pixelSize;
    return ttf_;
}

TextCache::Texture TextCache::get(const std::string& text, int pixelSize, int wrapWidth,
                                  TextAlignment alignment) {
    if (text.empty() || pixelSize <= 0) return {};
    // Negative widths become 0 in the key, so -5 and 0 share one texture.
    auto key = std::make_tuple(text, pixelSize, std::max(0, wrapWidth), alignment);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    Texture t;
    TexturePtr owned;
    if (TTF_Font* f = font(pixelSize)) {
        // Alignment is state of the shared font, left over from the previous text, so it is set
        // before each render.
        TTF_SetFontWrappedAlign(f, ttfAlign(alignment));
        SurfacePtr s(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::get<2>(key))));
        if (s) {
            owned.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
            made_.push_back(owned.get());
            t = {owned.get(), s->w, s->h};
        }
        if (!t.texture) Log::line("render: cannot draw the text '" + text + "': " + SDL_GetError());
    }
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    texts_[key] = {
        t, std::move(owned), frame_,
        uint64_t(t.width) * uint64_t(t.height) * 4};  // a failed text is kept too: it is said once
    return t;
}

TextCache::Size TextCache::measure(const std::string& text, int pixelSize, int wrapWidth) {
    // The size comes from really rendering the text and discarding the surface, which is costly;
    // fit therefore remembers its answer.
    TTF_Font* f = text.empty() || pixelSize <= 0 ? nullptr : font(pixelSize);
    if (!f) return {};
    SurfacePtr s(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                static_cast<Uint32>(std::max(0, wrapWidth))));
    if (!s) return {};
    return {s->w, s->h};
}

int TextCache::widestWord(const std::string& text, int pixelSize) {
    TTF_Font* f = font(pixelSize);
    if (!f) return 0;
    int widest = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find_first_of(" \t\r\n", from);
        if (end == std::string::npos) end = text.size();
        // Two separators in a row give an empty word, which is skipped.
        if (end > from) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, text.substr(from, end - from).c_str(), &w, &h) == 0)
                widest = std::max(widest, w);
        }
        from = end + 1;
    }
    return widest;
}

TextCache::Texture TextCache::fit(const std::string& text, int pixelSize, int width, int height,
                                  TextAlignment alignment) {
    if (text.empty() || pixelSize <= 0) return {};
    // Alignment is left out of the key because it does not change which size fits.
    auto key = std::make_tuple(text, pixelSize, width, height);
    auto it = fitted_.find(key);
    if (it == fitted_.end()) {
        // A size fits when the lines fit the box and each word fits a line: the font's wrapping
        // cuts a word too long for a line in two, which a reader takes for two words.
        auto fits = [&](int size) {
            Size s = measure(text, size, width);
            return s.width <= width && s.height <= height && widestWord(text, size) <= width;
        };
        // The largest size that fits, between 1 and the one asked for.
        int lo = 1, hi = pixelSize;
        if (fits(hi)) {
            lo = hi;
        } else {
            // Rounding mid up keeps the loop moving: with lo 4 and hi 5, rounding down would try 4
            // forever. Asked for 20 where 13 is the largest fit, it tries 11, 16, 13 and 14, and
            // ends at 13. Size 1 is taken untested when nothing larger fits.
            while (lo < hi) {
                int mid = (lo + hi + 1) / 2;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid - 1;
            }
        }
        it = fitted_.emplace(key, Fitted{lo, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return get(text, it->second.pixelSize, width, alignment);
}

void TextCache::endFrame() {
    std::vector<decltype(texts_)::iterator> idle;
    uint64_t idleBytes = 0;
    for (auto it = texts_.begin(); it != texts_.end(); ++it)
        if (it->second.lastUsed != frame_) {
            idle.push_back(it);
            idleBytes += it->second.bytes;
        }
    std::sort(idle.begin(), idle.end(),
              [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    // Idle entries of 300, 200 and 100 KiB, oldest first, total 600; dropping the first leaves
    // 300, under the limit, and the loop stops. Erasing from a map leaves the other iterators
    // valid.
    for (size_t i = 0; i < idle.size() && idleBytes > kIdleBytes; ++i) {
        idleBytes -= idle[i]->second.bytes;
        texts_.erase(idle[i]);
    }
    // Advanced only after the idle pass, which recognises this frame's texts by their equal stamp.
    ++frame_;
    std::erase_if(texts_, [this](auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
    std::erase_if(fitted_, [this](auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

// Textures handed out earlier must not be used after this; the font stays open.
void TextCache::clear() {
    texts_.clear();
    fitted_.clear();
}

}  // namespace tn
