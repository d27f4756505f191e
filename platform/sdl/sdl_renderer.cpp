#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "platform/sdl/cpu_renderer.h"
#include "platform/sdl/picture_disk_cache.h"
#include "platform/sdl/scene_sprites.h"

namespace tn {
namespace {

constexpr SDL_Color kBars{222, 214, 232, 255};  // soft lavender grey around the view
constexpr SDL_Color kViewBackground{250, 244, 232, 255};

// The clamp comes before the cast, since a value above 1 would not fit in 8 bits. The result is
// rounded, not cut: 0.5 gives 127.5, which becomes 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// A flat picture's colour under a tint.
SDL_Color tinted(const SDL_Color* flat, Color tint) {
    // Without a flat colour the tint goes out as it is: the batch applies it to a texture, or
    // fills a plain quad with it.
    if (!flat) return toSdl(tint);
    // The colours multiply and the alpha is the tint's alone: a flat red of 200 under a tint of
    // 0.5 gives 100.
    return toSdl(
        {flat->r / 255.0f * tint.r, flat->g / 255.0f * tint.g, flat->b / 255.0f * tint.b, tint.a});
}

}  // namespace

Bounds cameraView(Engine& engine) {
    if (Camera* c = engine.system<RenderSystem>().mainCamera()) return c->view();
    // Without a camera the view is 7 world units high, centred on the origin.
    return {{-3.5f * Camera::kAspect, -3.5f}, {3.5f * Camera::kAspect, 3.5f}};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string font, std::optional<bool> keepsPixels)
    : renderer_(renderer),
      textures_(renderer),
      texts_(renderer, std::move(font)),
      batch_(renderer),
      keepsPixels_(keepsPixels.value_or(isCpuRenderer(renderer))) {}

void SdlRenderer::dropCanvas() {
    canvas_.reset();
    canvasHolds_ = false;
    canvasW_ = canvasH_ = 0;
}

uint64_t SdlRenderer::canvasBytes() const {
    return canvas_ ? uint64_t(canvasW_) * uint64_t(canvasH_) * 4 : 0;
}

bool SdlRenderer::useCanvas(int w, int h) {
    if (!canvas_ || canvasW_ != w || canvasH_ != h) {
        dropCanvas();
        SDL_RendererInfo info{};
        if (w <= 0 || h <= 0 || SDL_GetRendererInfo(renderer_, &info) != 0 ||
            !(info.flags & SDL_RENDERER_TARGETTEXTURE))
            return false;
        Uint32 format = info.num_texture_formats > 0 ? info.texture_formats[0]
                                                     : Uint32(SDL_PIXELFORMAT_ARGB8888);
        canvas_.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!canvas_) return false;
        canvasW_ = w, canvasH_ = h;
        SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeNearest);
    }
    return SDL_SetRenderTarget(renderer_, canvas_.get()) == 0;
}

void SdlRenderer::showCanvas(bool copy) {
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!copy) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
}

PixelRect SdlRenderer::view() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return letterbox(w, h);
}

// A view 700 pixels high over 7 world units gives 100. A camera without height gives 0 instead of
// a division by zero.
float SdlRenderer::pixelsPerUnit(const Bounds& camera) const {
    float worldHeight = camera.max.y - camera.min.y;
    return worldHeight > 0 ? static_cast<float>(view().h) / worldHeight : 0;
}

// The alpha is tested after rounding to 8 bits, as it will be drawn: a tint of 0.999 counts as
// opaque, one of 0.99 does not. An item without a texture is a plain rectangle and can cover too.
bool SdlRenderer::covers(const OverlayItem& item) {
    bool plain = !item.texture || textures_.flat(*item.texture);
    return plain && toSdl(item.tint).a == 255;
}

// preload() reads this flag, so the call has to come before the preload it is meant to change.
void SdlRenderer::loadInTheBackground() {
    loadLater_ = true;
    textures_.setDiskCache(std::make_shared<PictureDiskCache>(PictureDiskCache::platformFolder(),
                                                              PictureDiskCache::kDefaultCap));
}

bool SdlRenderer::preload(Engine& engine, std::string& error) {
    float ppu = pixelsPerUnit(cameraView(engine));
    if (!loadLater_) {
        std::vector<SpriteRef> all = sceneSprites(engine);
        textures_.keepOnly(all);
        return textures_.preload(all, ppu, error);
    }
    // What shows at once before the first frame; the rest (pop-ups, swapped pictures) on
    // worker threads meanwhile. A scene that opens under a full cover shows nothing else in
    // its first frame: all its pictures are made behind it, what it opens on first.
    std::vector<SpriteRef> now = shownSprites(engine), later, all = sceneSprites(engine);
    // Sprites are told apart by address, so one that is both shown and listed for the scene is not
    // asked for a second time in `later`.
    std::set<const Sprite*> shown;
    for (auto& s : now) shown.insert(s.get());
    for (auto& s : all)
        if (!shown.count(s.get())) later.push_back(s);
    textures_.keepOnly(all);  // the last scene's go
    // The last overlay is drawn on top of the others, so it alone decides whether the scene opens
    // covered.
    std::vector<OverlayItem> cover = engine.system<RenderSystem>().previewOverlays();
    if (!cover.empty() && covers(cover.back()))
        return textures_.preloadLater(now, later, ppu, error);
    // If a picture needed now fails, the rest is not queued and `error` keeps that first failure.
    return textures_.preload(now, ppu, error) && textures_.preloadLater(later, ppu, error);
}

bool SdlRenderer::draw(const DrawList& list, const Bounds& camera, bool whole) {
    PixelRect v = view();
    SDL_Rect clip{v.x, v.y, v.w, v.h};
    batch_.setBounds({static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.w),
                      static_cast<float>(v.h)});
    if (v.w > 0 && v.h > 0) {  // not a minimised window
        if (!list.overlays.empty() && covers(list.overlays.back())) {
            // Nothing behind a full cover shows: the cover alone.
            drawOverlays({list.overlays.back()}, v);
        } else {
            batch_.add(nullptr,
                       rectQuad(static_cast<float>(v.x), static_cast<float>(v.y),
                                static_cast<float>(v.w), static_cast<float>(v.h), kViewBackground));
            drawWorld(list.world, v, camera);
            drawUi(list.ui, v);
            drawOverlays(list.overlays, v);
        }
        if (above_) drawUi({*above_}, v);
    }
    // A texture made since the last frame may sit where a let-go one was, under the same
    // address: what draws one is drawn again. A moved view draws the frame whole.
    std::vector<const SDL_Texture*> fresh = textures_.takeMade(), texts = texts_.takeMade();
    fresh.insert(fresh.end(), texts.begin(), texts.end());
    whole = whole || !SDL_RectEquals(&clip, &shownView_);
    shownView_ = clip;
    std::vector<SDL_Rect> regions;
    if (!whole) regions = batch_.changed(fresh);
    // Where drawing the changed part into the canvas, which keeps its pixels, and copying the
    // canvas whole draws fewer pixels than the frame drawn whole, it goes so; otherwise it is
    // drawn whole straight onto the output, and the canvas no longer holds the frame on screen.
    // A single frame that changed in most of the view (a pop-up's first frame, a hurdle game's
    // crash) still goes through the canvas: leaving it would have the next small change draw
    // the canvas whole and copy it.
    bool throughCanvas = false;
    if (!keepsPixels_ && !whole && !regions.empty()) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        bool current = canvasHolds_ && canvasW_ == w && canvasH_ == h;
        bool cheaper = batch_.pixels(regions) + double(w) * h < batch_.pixels({clip});
        throughCanvas = (cheaper || (current && lastCheaper_)) && useCanvas(w, h);
        lastCheaper_ = cheaper;
        whole = !throughCanvas || !current;  // a new or stale canvas is drawn whole
        canvasHolds_ = throughCanvas;
    } else if (whole) {
        canvasHolds_ = false;
    }
    if (whole) regions.assign(1, clip);
    if (whole) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
        SDL_RenderClear(renderer_);
    }
    bool drawing = !regions.empty();
    {
        PixelMemory::Drawing temporaries;  // a scaled or turned copy's, taken again next frame
        batch_.submit(regions);
    }
    if (throughCanvas) showCanvas(whole || drawing);
    SDL_RenderSetClipRect(renderer_, &clip);
    texts_.endFrame();
    textures_.endFrame();
    return whole || drawing;
}

void SdlRenderer::drawWorld(const std::vector<WorldItem>& items, const PixelRect& view,
                            const Bounds& camera) {
    float spanX = camera.max.x - camera.min.x, spanY = camera.max.y - camera.min.y;
    if (!(spanX > 0 && spanY > 0)) return;
    float sx = view.w / spanX, sy = view.h / spanY;
    auto toPixels = [&](float wx, float wy) {
        return SDL_FPoint{view.x + (wx - camera.min.x) * sx, view.y + (camera.max.y - wy) * sy};
    };
    for (const WorldItem& item : items) {
        const SDL_Color* flat = textures_.flat(*item.sprite);
        SDL_Texture* texture =
            flat ? nullptr : textures_.get(*item.sprite, item.size.x * sx, item.size.y * sy);
        if (!flat && !texture) continue;
        float turn = item.rotation * kDegToRad;
        float c = std::cos(turn), s = std::sin(turn);
        float hw = item.size.x / 2, hh = item.size.y / 2;
        Quad q;
        const float local[4][2] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
        for (int i = 0; i < 4; ++i) {
            float lx = local[i][0], ly = local[i][1];
            q.corners[i] =
                toPixels(item.center.x + lx * c - ly * s, item.center.y + lx * s + ly * c);
        }
        if (item.flipX) std::swap(q.u0, q.u1);
        q.color = tinted(flat, item.color);
        if (!item.clipped) {
            batch_.add(texture, q);
            continue;
        }
        const SDL_FPoint from = toPixels(item.clip.min.x, item.clip.max.y);
        const SDL_FPoint to = toPixels(item.clip.max.x, item.clip.min.y);
        const SDL_FRect clip{from.x, from.y, to.x - from.x, to.y - from.y};
        batch_.add(texture, q, &clip);
    }
}

void SdlRenderer::drawUi(const std::vector<UiItem>& items, const PixelRect& view) {
    // One scale serves both axes, which holds because the view has the canvas's 3:2 shape: a view
    // 600 pixels wide gives 0.5.
    float scale = view.w / kCanvasWidth;
    for (const UiItem& item : items) {
        float x = view.x + item.rect.x * scale;
        // Canvas y is measured from the bottom to the item's lower edge. A rect with y 700 and h
        // 100 therefore starts at the very top of the view.
        float y = view.y + (kCanvasHeight - item.rect.y - item.rect.h) * scale;
        float w = item.rect.w * scale, h = item.rect.h * scale;
        if (item.kind == UiKind::Text) {
            drawText(item, x, y, w, h, scale);
            continue;
        }
        float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
        if (fill <= 0 || w <= 0 || h <= 0) continue;
        const SDL_Color* flat = item.sprite ? textures_.flat(*item.sprite) : nullptr;
        SDL_Texture* texture = nullptr;
        // The texture is fetched for the full width, not the filled one, so a moving bar keeps
        // using the same picture.
        if (item.sprite && !flat && !(texture = textures_.get(*item.sprite, w, h))) continue;
        // The quad and its right texture edge are cut by the same share, which crops the picture
        // instead of squeezing it: a bar 200 pixels wide at 0.25 shows the left 50 pixels of its
        // picture.
        Quad q = rectQuad(x, y, w * fill, h, tinted(flat, item.color));
        q.u1 = fill;
        batch_.add(texture, q);
    }
}

void SdlRenderer::drawText(const UiItem& item, float x, float y, float w, float h, float scale) {
    int size = static_cast<int>(std::lround(item.fontSize * scale));
    // The text may come back smaller than asked for, so the placing below uses the texture's own
    // size and not the rect's.
    auto t = texts_.fit(item.text, size, static_cast<int>(std::lround(w)),
                        static_cast<int>(std::lround(h)), item.alignment);
    if (!t.texture) return;
    float tx = x;
    if (item.alignment == TextAlignment::Center) tx = x + (w - t.width) / 2;
    if (item.alignment == TextAlignment::Right) tx = x + w - t.width;
    float ty = y + (h - t.height) / 2;
    // Centring can give half pixels: a text 50 wide in a box of 101 starts 25.5 in. Rounding puts
    // its pixels on the output's, so filtering does not blur the letters.
    batch_.add(t.texture, rectQuad(std::round(tx), std::round(ty), static_cast<float>(t.width),
                                   static_cast<float>(t.height), toSdl(item.color)));
}

// Each overlay is stretched over the whole view, in list order, so the last one ends on top.
void SdlRenderer::drawOverlays(const std::vector<OverlayItem>& items, const PixelRect& view) {
    float w = static_cast<float>(view.w), h = static_cast<float>(view.h);
    for (const OverlayItem& item : items) {
        const SDL_Color* flat = item.texture ? textures_.flat(*item.texture) : nullptr;
        SDL_Texture* texture = nullptr;
        if (item.texture && !flat && !(texture = textures_.get(*item.texture, w, h))) continue;
        batch_.add(texture, rectQuad(static_cast<float>(view.x), static_cast<float>(view.y), w, h,
                                     tinted(flat, item.tint)));
    }
}

}  // namespace tn
