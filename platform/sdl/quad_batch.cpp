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

// Whether `q` lies wholly inside `b`.
bool inside(const Quad& q, const SDL_FRect& b) {
    for (const SDL_FPoint& p : q.corners)
        if (p.x < b.x || p.x > b.x + b.w || p.y < b.y || p.y > b.y + b.h) return false;
    return true;
}

// A turned rectangle (not a mirrored or sheared quad): its sides meet at right angles.
bool isRectangle(const Quad& q) {
    const SDL_FPoint* c = q.corners;
    float ax = c[1].x - c[0].x, ay = c[1].y - c[0].y, bx = c[3].x - c[0].x, by = c[3].y - c[0].y;
    float dot = ax * bx + ay * by, cross = ax * by - ay * bx;
    bool same =
        std::fabs(c[2].x - (c[1].x + bx)) < 0.01f && std::fabs(c[2].y - (c[1].y + by)) < 0.01f;
    return same && cross > 0 && std::fabs(dot) <= 1e-4f * (ax * ax + ay * ay + bx * bx + by * by);
}

void QuadBatch::add(SDL_Texture* texture, const Quad& quad) {
    if (quad.color.a == 0) return;  // nothing shows
    std::optional<Quad> q = clipQuad(quad, bounds_);
    if (!q) return;
    // Upright, or turned but wholly inside (a turned copy outside would be made whole).
    if (isUpright(*q) || (inside(*q, bounds_) && isRectangle(*q))) {
        flush();
        copy(texture, *q);
        return;
    }
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    note(std::hypot(q->corners[1].x - q->corners[0].x, q->corners[1].y - q->corners[0].y),
         std::hypot(q->corners[3].x - q->corners[0].x, q->corners[3].y - q->corners[0].y), 't');
    int base = static_cast<int>(vertices_.size());
    const SDL_FPoint uv[4] = {{q->u0, q->v0}, {q->u1, q->v0}, {q->u1, q->v1}, {q->u0, q->v1}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({q->corners[i], q->color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::copy(SDL_Texture* texture, const Quad& q) {
    const SDL_FPoint* k = q.corners;
    float w = std::hypot(k[1].x - k[0].x, k[1].y - k[0].y);
    float h = std::hypot(k[3].x - k[0].x, k[3].y - k[0].y);
    float cx = (k[0].x + k[2].x) / 2, cy = (k[0].y + k[2].y) / 2;
    SDL_FRect to{cx - w / 2, cy - h / 2, w, h};
    // Clockwise on the screen, as SDL turns.
    double angle = std::atan2(k[1].y - k[0].y, k[1].x - k[0].x) * 180 / 3.14159265358979;
    const SDL_Color& c = q.color;
    if (!texture && angle == 0) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &to);
        note(w, h, c.a == 255 ? 'f' : 'g');
        return;
    }
    if (!texture) {  // a turned plain colour: two triangles
        note(w, h, 't');
        for (int i = 0; i < 4; ++i) vertices_.push_back({k[i], c, {0, 0}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
        texture_ = nullptr;
        flush();
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float left = std::min(q.u0, q.u1), right = std::max(q.u0, q.u1);
    auto texel = [](float at, int size) { return static_cast<int>(std::lround(at * size)); };
    SDL_Rect from{texel(left, tw), texel(q.v0, th), 0, 0};
    from.w = std::max(1, texel(right, tw) - from.x);
    from.h = std::max(1, texel(q.v1, th) - from.y);
    bool whole = from.x == 0 && from.y == 0 && from.w == tw && from.h == th;
    // Within a pixel of the texture's own size: copied pixel for pixel, on whole pixels (a CPU
    // renderer then copies rows instead of resampling).
    if (whole && angle == 0 && std::fabs(w - tw) <= 1 && std::fabs(h - th) <= 1)
        to = {std::round(cx - tw / 2.0f), std::round(cy - th / 2.0f), float(tw), float(th)};
    // The tint through the texture's own modulation, put back after: the texture is shared.
    // An opaque picture is copied without blending unless it is faded or turned.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    bool blendNow = mode == SDL_BLENDMODE_NONE && (c.a < 255 || angle != 0);
    if (blendNow) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer_, texture, whole ? nullptr : &from, &to, angle, nullptr,
                      q.u0 > q.u1 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    note(to.w, to.h, mode == SDL_BLENDMODE_NONE && !blendNow ? 'o' : 'b');
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (blendNow) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

void QuadBatch::note(float w, float h, char how) {
    char word[32];
    std::snprintf(word, sizeof word, "%s%dx%d%c", drawn_.empty() ? "" : " ",
                  static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), how);
    drawn_ += word;
}

std::string QuadBatch::takeDrawn() {
    std::string d;
    d.swap(drawn_);
    return d;
}

void QuadBatch::flush() {
    if (!indices_.empty()) {
        // Triangles of an opaque picture blend too: their edges are cut at a slant.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (texture_) SDL_GetTextureBlendMode(texture_, &mode);
        if (mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        if (mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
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
