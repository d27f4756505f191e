#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/assets.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

// The pictures of sprites as textures of one renderer. An SVG is rasterised at the size it
// covers on the screen, rounded up to a size step so that a sprite that grows a little does not
// rasterise again; a PNG is decoded once. Textures are kept by (file, size step).
namespace tn {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for `sprite` drawn `pixelWidth` x `pixelHeight` output pixels large, or null
    // when its file cannot be read or decoded (said once per file in the log).
    SDL_Texture* get(const Sprite& sprite, float pixelWidth, float pixelHeight);
    // Makes the texture of every sprite at its own size at `pixelsPerUnit`. False, with one line
    // `file: what is wrong` for the first picture that cannot be made.
    bool preload(const std::vector<SpriteRef>& sprites, float pixelsPerUnit, std::string& error);

    // Output pixels per window point. A change drops every texture: they are made again at the
    // new density as they are drawn.
    void setDensity(float density);
    // Drops every texture (the renderer lost them).
    void clear();
    size_t textureCount() const { return textures_.size(); }

    // The size an SVG is rasterised at for `pixels` on its longer side: the next quarter
    // octave, at least 8 and at most 4096.
    static int sizeStep(float pixels);

private:
    struct Source {
        bool svg = false;
        std::string bytes;  // the file, kept for SVGs to rasterise at other sizes
        std::string error;  // why it cannot be drawn; empty when it can
        bool reported = false;
    };
    struct Size {
        int step, width, height;  // the cache's size step; the side that is 0 keeps the aspect
    };
    struct Decoded {
        SDL_Surface* surface;
        std::string error;
    };
    Source& source(const std::string& file);
    static Size sizeFor(const Source& src, float pixelWidth, float pixelHeight);
    SDL_Texture* find(const Sprite& sprite, float pixelWidth, float pixelHeight);
    // Safe on any thread: reads only the source's bytes.
    static Decoded decode(const std::string& file, const Source& src, Size size);
    SDL_Texture* upload(const std::string& file, Source& src, Decoded decoded);

    SDL_Renderer* renderer_;
    float density_ = 1;
    std::map<std::string, Source> sources_;
    std::map<std::pair<std::string, int>, SDL_Texture*> textures_;
};

}  // namespace tn
