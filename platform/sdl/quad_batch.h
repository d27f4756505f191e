#pragma once
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

// Quads in drawing order. An upright one is copied as a rectangle (SDL_RenderCopyExF, or a filled
// rectangle without a texture): on a CPU renderer that is many times cheaper than triangles, and
// pixel for pixel when the texture has the size it is drawn at. Turned ones go to
// SDL_RenderGeometry, gathered while they share a texture and sent in one call; their colours
// tint through the vertices (SDL_RenderGeometry ignores a texture's colour mod).
namespace tn {

struct Quad {
    SDL_FPoint corners[4];  // top left, top right, bottom right, bottom left (pixels)
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    SDL_Color color{255, 255, 255, 255};
};

// What of `q` is drawn within `bounds`: an upright quad cut to them (its texture coordinates
// cut with it), a turned one whole unless it lies far outside; none when nothing of it shows or
// a corner is not a finite number. SDL's software drawing allocates for the whole of an upright
// quad however much of it lies outside, and mis-draws when given cut polygons.
std::optional<Quad> clipQuad(const Quad& q, const SDL_FRect& bounds);

class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}
    // What is drawn is cut to `bounds` first: SDL's software drawing allocates for the whole of
    // what it is given, however much of it lies outside.
    void setBounds(const SDL_FRect& bounds) { bounds_ = bounds; }
    // `texture` null: a plain colour.
    void add(SDL_Texture* texture, const Quad& q);
    void flush();
    // What was drawn since the last call, one word a quad: its size in pixels and how it went
    // out (f: a filled rectangle, g: one blended, o: an opaque copy, b: a blended copy, t:
    // triangles), e.g. "1200x800o 114x114b". The benchmarks draw the same with bare SDL calls.
    std::string takeDrawn();

private:
    void copy(SDL_Texture* texture, const Quad& q);
    void note(float w, float h, char how);

    SDL_Renderer* renderer_;
    SDL_FRect bounds_{0, 0, 0, 0};
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::string drawn_;
};

// A rectangle of pixels as a quad (x, y its top left).
Quad rectQuad(float x, float y, float w, float h, SDL_Color color);

}  // namespace tn
