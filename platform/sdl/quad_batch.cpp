#include "platform/sdl/quad_batch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/sdl/cpu_renderer.h"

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

bool operator==(const Quad& a, const Quad& b) {
    for (int i = 0; i < 4; ++i)
        if (a.corners[i].x != b.corners[i].x || a.corners[i].y != b.corners[i].y) return false;
    return a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1 && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

namespace {

// Where a rectangle goes out: the texture's part, the target and its turn (clockwise on the
// screen, as SDL turns).
struct Placement {
    SDL_Rect from{0, 0, 0, 0};
    bool whole = true;
    SDL_FRect to{0, 0, 0, 0};
    double angle = 0;
};

Placement place(SDL_Texture* texture, const Quad& q) {
    const SDL_FPoint* k = q.corners;
    float w = std::hypot(k[1].x - k[0].x, k[1].y - k[0].y);
    float h = std::hypot(k[3].x - k[0].x, k[3].y - k[0].y);
    float cx = (k[0].x + k[2].x) / 2, cy = (k[0].y + k[2].y) / 2;
    Placement p;
    p.to = {cx - w / 2, cy - h / 2, w, h};
    p.angle = std::atan2(k[1].y - k[0].y, k[1].x - k[0].x) * 180 / 3.14159265358979;
    if (!texture) return p;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float left = std::min(q.u0, q.u1), right = std::max(q.u0, q.u1);
    auto texel = [](float at, int size) { return static_cast<int>(std::lround(at * size)); };
    p.from = {texel(left, tw), texel(q.v0, th), 0, 0};
    p.from.w = std::max(1, texel(right, tw) - p.from.x);
    p.from.h = std::max(1, texel(q.v1, th) - p.from.y);
    p.whole = p.from.x == 0 && p.from.y == 0 && p.from.w == tw && p.from.h == th;
    // Within a pixel of the texture's own size: copied pixel for pixel, on whole pixels (a CPU
    // renderer then copies rows instead of resampling).
    if (p.whole && p.angle == 0 && std::fabs(w - tw) <= 1 && std::fabs(h - th) <= 1)
        p.to = {std::round(cx - tw / 2.0f), std::round(cy - th / 2.0f), float(tw), float(th)};
    return p;
}

// A band of a scaled copy is drawn into about this many bytes at a time.
constexpr int kBandBytes = 256 * 1024;

// An upright copy; a large scaled one as bands of rows, each drawn on its own.
void copyInBands(SDL_Renderer* renderer, SDL_Texture* texture, const Placement& p,
                 SDL_RendererFlip flip) {
    SDL_Rect from = p.from;
    if (p.whole) SDL_QueryTexture(texture, nullptr, nullptr, &from.w, &from.h);
    bool scaled = std::fabs(p.to.w - from.w) > 1e-3f || std::fabs(p.to.h - from.h) > 1e-3f;
    if (!scaled || p.to.w * p.to.h * 4 <= 2 * kBandBytes || from.h <= 0) {
        SDL_RenderCopyExF(renderer, texture, p.whole ? nullptr : &p.from, &p.to, 0, nullptr, flip);
        return;
    }
    // Each band's rows of the texture onto whole rows of pixels, ends rounded alike, so that the
    // bands meet without a gap; a scaled copy's pixels then differ from one made whole only in
    // the rows next to a seam, which see only their own band's texels.
    float scale = p.to.h / float(from.h);
    int rows = std::max(1, int(float(kBandBytes) / (p.to.w * 4) / scale));
    float top = std::round(p.to.y);
    for (int r = 0; r < from.h; r += rows) {
        int next = std::min(from.h, r + rows);
        float bottom = std::round(p.to.y + float(next) * scale);
        if (next == from.h) bottom = std::round(p.to.y + p.to.h);
        if (bottom > top) {
            SDL_Rect part{from.x, from.y + r, from.w, next - r};
            SDL_FRect to{p.to.x, top, p.to.w, bottom - top};
            SDL_RenderCopyExF(renderer, texture, &part, &to, 0, nullptr, flip);
        }
        top = std::max(top, bottom);
    }
}

// Whether the pixels `r` covers hold all of `region`. Edges off whole pixels may lose one to
// the renderer's rounding.
bool holds(const SDL_FRect& r, const SDL_Rect& region) {
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    float margin = whole(r.x) && whole(r.y) && whole(r.w) && whole(r.h) ? 0 : 2;
    return r.x - margin <= region.x && r.y - margin <= region.y &&
           r.x + r.w + margin >= region.x + region.w && r.y + r.h + margin >= region.y + region.h;
}

}  // namespace

void QuadBatch::add(SDL_Texture* texture, const Quad& quad, const SDL_FRect* clip) {
    if (quad.color.a == 0) return;  // nothing shows
    SDL_FRect within = bounds_;
    if (clip && !SDL_IntersectFRect(&bounds_, clip, &within)) return;
    // An upright quad is cut to the clip; a turned one, which clipQuad leaves whole, is drawn
    // through a clip rectangle of its own unless it lies inside.
    const bool upright = isUpright(quad);
    std::optional<Quad> q = clipQuad(quad, upright ? within : bounds_);
    if (!q) return;
    Op op{texture, *q};
    if (clip && !upright && !inside(*q, within)) {
        const int x = static_cast<int>(std::ceil(within.x)),
                  y = static_cast<int>(std::ceil(within.y));
        op.clip = {x, y, static_cast<int>(std::floor(within.x + within.w)) - x,
                   static_cast<int>(std::floor(within.y + within.h)) - y};
        SDL_Rect box = this->box(op);
        if (SDL_RectEmpty(&box)) return;
    }
    ops_.push_back(op);
}

bool QuadBatch::asRectangle(const Op& op) const {
    // Upright, or turned but wholly inside (a turned copy outside would be made whole).
    return isUpright(op.quad) || (inside(op.quad, bounds_) && isRectangle(op.quad));
}

char QuadBatch::how(const Op& op) const {
    if (!asRectangle(op)) return 't';
    bool straight = place(op.texture, op.quad).angle == 0;
    if (!op.texture) return !straight ? 't' : op.quad.color.a == 255 ? 'f' : 'g';
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(op.texture, &mode);
    return mode == SDL_BLENDMODE_NONE && op.quad.color.a == 255 && straight ? 'o' : 'b';
}

bool QuadBatch::resampled(const Op& op) const {
    if (!op.texture || !asRectangle(op)) return false;
    Placement p = place(op.texture, op.quad);
    int w = p.from.w, h = p.from.h;
    if (p.whole) SDL_QueryTexture(op.texture, nullptr, nullptr, &w, &h);
    return p.angle != 0 || std::fabs(p.to.w - w) > 1e-3f || std::fabs(p.to.h - h) > 1e-3f;
}

size_t QuadBatch::firstShown(const std::vector<Op>& ops, const SDL_Rect& region) const {
    for (size_t i = ops.size(); i-- > 0;) {
        char h = how(ops[i]);
        if ((h == 'o' || h == 'f') && holds(place(ops[i].texture, ops[i].quad).to, region))
            return i;
    }
    return 0;
}

SDL_Rect QuadBatch::box(const Op& op) const {
    const SDL_FPoint* c = op.quad.corners;
    float minX = c[0].x, maxX = minX, minY = c[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x), maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y), maxY = std::max(maxY, c[i].y);
    }
    // A pixel more all round: the renderer's rounding, and the blur of a resampled edge.
    int x0 = static_cast<int>(std::floor(std::max(minX, bounds_.x))) - 1;
    int y0 = static_cast<int>(std::floor(std::max(minY, bounds_.y))) - 1;
    int x1 = static_cast<int>(std::ceil(std::min(maxX, bounds_.x + bounds_.w))) + 1;
    int y1 = static_cast<int>(std::ceil(std::min(maxY, bounds_.y + bounds_.h))) + 1;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0}, out{0, 0, 0, 0};
    SDL_Rect b{static_cast<int>(bounds_.x), static_cast<int>(bounds_.y),
               static_cast<int>(bounds_.w), static_cast<int>(bounds_.h)};
    if (!SDL_RectEmpty(&op.clip)) SDL_IntersectRect(&b, &op.clip, &b);
    SDL_IntersectRect(&r, &b, &out);
    return out;
}

double QuadBatch::pixels(const std::vector<SDL_Rect>& regions) const {
    double sum = 0;
    for (const SDL_Rect& region : regions)
        for (size_t i = firstShown(ops_, region); i < ops_.size(); ++i) {
            SDL_Rect b = box(ops_[i]), in{0, 0, 0, 0};
            if (SDL_IntersectRect(&b, &region, &in)) sum += double(in.w) * in.h;
        }
    return sum;
}

std::vector<SDL_Rect> QuadBatch::changed(const std::vector<const SDL_Texture*>& fresh) const {
    auto same = [&](const Op& now, const Op& then) {
        return now == then && std::find(fresh.begin(), fresh.end(), now.texture) == fresh.end();
    };
    size_t n = ops_.size(), m = shown_.size(), head = 0, tail = 0;
    while (head < n && head < m && same(ops_[head], shown_[head])) ++head;
    while (tail < n - head && tail < m - head && same(ops_[n - 1 - tail], shown_[m - 1 - tail]))
        ++tail;
    std::vector<SDL_Rect> regions;
    // Regions that overlap become one, so that no pixel is drawn twice.
    auto add = [&](SDL_Rect r) {
        if (SDL_RectEmpty(&r)) return;
        for (size_t i = 0; i < regions.size();) {
            if (!SDL_HasIntersection(&regions[i], &r)) {
                ++i;
                continue;
            }
            SDL_UnionRect(&r, &regions[i], &r);
            regions.erase(regions.begin() + static_cast<long>(i));
            i = 0;
        }
        regions.push_back(r);
    };
    // As many quads between: each pair that differs; otherwise all of them.
    bool paired = n == m;
    for (size_t i = head; i < n - tail; ++i)
        if (!paired || !same(ops_[i], shown_[i])) add(box(ops_[i]));
    for (size_t i = head; i < m - tail; ++i)
        if (!paired || !same(ops_[i], shown_[i])) add(box(shown_[i]));
    // A resampled copy cut by a region would be sampled a little off where it was not cut:
    // one a region touches is drawn whole, and the region grows to hold it.
    for (bool grew = !regions.empty(); grew;) {
        grew = false;
        for (size_t r = 0; r < regions.size() && !grew; ++r)
            for (size_t i = firstShown(ops_, regions[r]); i < ops_.size() && !grew; ++i) {
                SDL_Rect b = box(ops_[i]), both{0, 0, 0, 0};
                if (!resampled(ops_[i]) || !SDL_HasIntersection(&b, &regions[r])) continue;
                SDL_UnionRect(&regions[r], &b, &both);
                if (SDL_RectEquals(&both, &regions[r])) continue;
                SDL_Rect grown = both;
                regions.erase(regions.begin() + static_cast<long>(r));
                add(grown);
                grew = true;
            }
    }
    if (regions.size() > kMostRegions) {  // past a few, one bound costs less than many passes
        SDL_Rect all = regions[0];
        for (const SDL_Rect& r : regions) SDL_UnionRect(&all, &r, &all);
        regions.assign(1, all);
    }
    return regions;
}

void QuadBatch::submit(const std::vector<SDL_Rect>& regions) {
    for (const SDL_Rect& region : regions) {
        SDL_RenderSetClipRect(renderer_, &region);
        draw(region);
    }
    shown_.swap(ops_);
    ops_.clear();
}

void QuadBatch::draw(const SDL_Rect& region) {
    for (size_t i = firstShown(ops_, region); i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        SDL_Rect b = box(op);
        if (!SDL_HasIntersection(&b, &region)) continue;
        if (!SDL_RectEmpty(&op.clip)) {
            drawClipped(op, region);
            continue;
        }
        if (asRectangle(op)) {
            flush();
            copy(op.texture, op.quad);
            continue;
        }
        if (op.texture != texture_) {
            flush();
            texture_ = op.texture;
        }
        const Quad& q = op.quad;
        int base = static_cast<int>(vertices_.size());
        const SDL_FPoint uv[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
        for (int k = 0; k < 4; ++k) vertices_.push_back({q.corners[k], q.color, uv[k]});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    flush();
}

void QuadBatch::drawClipped(const Op& op, const SDL_Rect& region) {
    flush();
    SDL_Rect both{0, 0, 0, 0};
    SDL_IntersectRect(&region, &op.clip, &both);
    SDL_RenderSetClipRect(renderer_, &both);
    if (asRectangle(op)) {
        copy(op.texture, op.quad);
    } else {
        texture_ = op.texture;
        const Quad& q = op.quad;
        const SDL_FPoint uv[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
        for (int k = 0; k < 4; ++k) vertices_.push_back({q.corners[k], q.color, uv[k]});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(k);
        flush();
    }
    SDL_RenderSetClipRect(renderer_, &region);
}

void QuadBatch::copy(SDL_Texture* texture, const Quad& q) {
    Placement p = place(texture, q);
    const SDL_Color& c = q.color;
    if (!texture && p.angle == 0) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &p.to);
        return;
    }
    if (!texture) {  // a turned plain colour: two triangles
        for (int i = 0; i < 4; ++i) vertices_.push_back({q.corners[i], c, {0, 0}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
        texture_ = nullptr;
        flush();
        return;
    }
    // The tint through the texture's own modulation, put back after: the texture is shared.
    // An opaque picture is copied without blending unless it is faded or turned.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    bool blendNow = mode == SDL_BLENDMODE_NONE && (c.a < 255 || p.angle != 0);
    if (blendNow) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RendererFlip flip = q.u0 > q.u1 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (inBands_ && p.angle == 0)
        copyInBands(renderer_, texture, p, flip);
    else
        SDL_RenderCopyExF(renderer_, texture, p.whole ? nullptr : &p.from, &p.to, p.angle, nullptr,
                          flip);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (blendNow) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

QuadBatch::QuadBatch(SDL_Renderer* renderer)
    : renderer_(renderer), inBands_(isCpuRenderer(renderer)) {}

std::string QuadBatch::drawn() const {
    SDL_Rect all{static_cast<int>(bounds_.x), static_cast<int>(bounds_.y),
                 static_cast<int>(bounds_.w), static_cast<int>(bounds_.h)};
    std::string words;
    for (size_t i = firstShown(shown_, all); i < shown_.size(); ++i) {
        const SDL_FRect& to = place(shown_[i].texture, shown_[i].quad).to;
        char word[32];
        std::snprintf(word, sizeof word, "%s%dx%d%c", words.empty() ? "" : " ",
                      static_cast<int>(std::lround(to.w)), static_cast<int>(std::lround(to.h)),
                      how(shown_[i]));
        words += word;
    }
    return words;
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
