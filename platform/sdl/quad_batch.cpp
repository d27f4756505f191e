#include "platform/sdl/quad_batch.h"

namespace tn {

void QuadBatch::add(SDL_Texture* texture, const Quad& q) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    int base = static_cast<int>(vertices_.size());
    const SDL_FPoint uv[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({q.corners[i], q.color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::flush() {
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

Quad rectQuad(float x, float y, float w, float h, SDL_Color color) {
    Quad q;
    q.corners[0] = {x, y};
    q.corners[1] = {x + w, y};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x, y + h};
    q.color = color;
    return q;
}

}  // namespace tn
