#include "platform/sdl/quad_batch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace tn {

bool isUpright(const Quad& q) {
    const SDL_FPoint* c = q.corners;
    return c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x &&
           c[0].x < c[1].x && c[0].y < c[3].y;
}

std::optional<Quad> clipQuad(const Quad& q, const SDL_FRect& bounds) {
    float left = bounds.x, top = bounds.y, right = bounds.x + bounds.w,
          bottom = bounds.y + bounds.h;
    float minX = q.corners[0].x, maxX = minX, minY = q.corners[0].y, maxY = minY;
    for (const SDL_FPoint& p : q.corners) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (maxX <= left || minX >= right || maxY <= top || minY >= bottom) return std::nullopt;
    if (minX >= left && maxX <= right && minY >= top && maxY <= bottom) return q;
    if (!isUpright(q)) {
        // A turned quad goes to SDL's triangles, which never allocate for what lies outside;
        // only one far beyond the view is left out.
        float w = bounds.w, h = bounds.h;
        bool near = minX >= left - w && maxX <= right + w && minY >= top - h && maxY <= bottom + h;
        return near ? std::optional<Quad>(q) : std::nullopt;
    }
    // Upright: the part inside, with the texture coordinates that fall on its edges.
    Quad out = q;
    float x0 = std::max(minX, left), x1 = std::min(maxX, right);
    float y0 = std::max(minY, top), y1 = std::min(maxY, bottom);
    auto along = [](float from, float to, float a, float b, float at) {
        return a + (b - a) * ((at - from) / (to - from));
    };
    out.u0 = along(minX, maxX, q.u0, q.u1, x0);
    out.u1 = along(minX, maxX, q.u0, q.u1, x1);
    out.v0 = along(minY, maxY, q.v0, q.v1, y0);
    out.v1 = along(minY, maxY, q.v0, q.v1, y1);
    out.corners[0] = {x0, y0};
    out.corners[1] = {x1, y0};
    out.corners[2] = {x1, y1};
    out.corners[3] = {x0, y1};
    return out;
}

void QuadBatch::add(SDL_Texture* texture, const Quad& quad) {
    std::optional<Quad> q = clipQuad(quad, bounds_);
    if (!q) return;
    if (isUpright(*q)) {
        flush();
        copy(texture, *q);
        return;
    }
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    int base = static_cast<int>(vertices_.size());
    const SDL_FPoint uv[4] = {{q->u0, q->v0}, {q->u1, q->v0}, {q->u1, q->v1}, {q->u0, q->v1}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({q->corners[i], q->color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::copy(SDL_Texture* texture, const Quad& q) {
    SDL_FRect to{q.corners[0].x, q.corners[0].y, q.corners[1].x - q.corners[0].x,
                 q.corners[3].y - q.corners[0].y};
    const SDL_Color& c = q.color;
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &to);
        return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    float left = std::min(q.u0, q.u1), right = std::max(q.u0, q.u1);
    auto texel = [](float at, int size) { return static_cast<int>(std::lround(at * size)); };
    SDL_Rect from{texel(left, w), texel(q.v0, h), 0, 0};
    from.w = std::max(1, texel(right, w) - from.x);
    from.h = std::max(1, texel(q.v1, h) - from.y);
    bool whole = from.x == 0 && from.y == 0 && from.w == w && from.h == h;
    // The tint through the texture's own modulation, put back after: the texture is shared.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer_, texture, whole ? nullptr : &from, &to, 0, nullptr,
                      q.u0 > q.u1 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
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
