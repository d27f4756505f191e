#pragma once
#include <SDL.h>

#include <vector>

// Quads for SDL_RenderGeometry, gathered while they share a texture and sent in one call.
// Colours tint through the vertices (SDL_RenderGeometry ignores a texture's colour mod).
namespace tn {

struct Quad {
    SDL_FPoint corners[4];  // top left, top right, bottom right, bottom left (pixels)
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    SDL_Color color{255, 255, 255, 255};
};

class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}
    // `texture` null: a plain colour.
    void add(SDL_Texture* texture, const Quad& q);
    void flush();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// A rectangle of pixels as a quad (x, y its top left).
Quad rectQuad(float x, float y, float w, float h, SDL_Color color);

}  // namespace tn
