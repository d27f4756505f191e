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
//
// A frame's quads are gathered first and sent out by submit(), all of them or only those that
// touch a region: an output that keeps its pixels from one frame to the next (a CPU renderer's
// window) is drawn again only where the frame differs from the one before.
namespace tn {

struct Quad {
    SDL_FPoint corners[4];  // top left, top right, bottom right, bottom left (pixels)
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    SDL_Color color{255, 255, 255, 255};
};
bool operator==(const Quad& a, const Quad& b);

// What of `q` is drawn within `bounds`: an upright quad cut to them (its texture coordinates
// cut with it), a turned one whole unless it lies far outside; none when nothing of it shows or
// a corner is not a finite number. SDL's software drawing allocates for the whole of an upright
// quad however much of it lies outside, and mis-draws when given cut polygons.
std::optional<Quad> clipQuad(const Quad& q, const SDL_FRect& bounds);

class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer);
    // What is drawn is cut to `bounds` first: SDL's software drawing allocates for the whole of
    // what it is given, however much of it lies outside.
    void setBounds(const SDL_FRect& bounds) { bounds_ = bounds; }
    // `texture` null: a plain colour. Gathered for submit(); with `clip`, drawn only within it
    // as well (an upright quad is cut to it, a turned one drawn through a clip rectangle).
    void add(SDL_Texture* texture, const Quad& q, const SDL_FRect* clip = nullptr);
    // The pixels where this frame's quads differ from the last submitted frame's: the bounds
    // of what moved, came or went, apart where they lie apart (whole pixels, within the
    // bounds); none when nothing did. A quad of one of the `fresh` textures (made since that
    // frame, perhaps where a let-go one was) counts as changed.
    std::vector<SDL_Rect> changed(const std::vector<const SDL_Texture*>& fresh = {}) const;
    // The pixels submit(regions) would draw: each quad drawn within each region, as submit()
    // leaves out what an opaque one hides. On a renderer that draws every pixel alike (a GPU's,
    // or software GL's threads) that is the frame's cost.
    double pixels(const std::vector<SDL_Rect>& regions) const;
    static constexpr size_t kMostRegions = 4;
    // Draws, in each of `regions` (the renderer's clip rectangle set to it), the gathered quads
    // that touch it, leaving out those an opaque one drawn later hides there; then they are the
    // frame on screen.
    void submit(const std::vector<SDL_Rect>& regions);
    // What the last submitted frame holds, one word a quad: its size in pixels and how it goes
    // out (f: a filled rectangle, g: one blended, o: an opaque copy, b: a blended copy, t:
    // triangles), e.g. "1200x800o 114x114b". The benchmarks draw the same with bare SDL calls.
    std::string drawn() const;

private:
    struct Op {
        SDL_Texture* texture;
        Quad quad;                  // cut to the bounds
        SDL_Rect clip{0, 0, 0, 0};  // a turned quad's clip rectangle; empty: none
        bool operator==(const Op& o) const {
            return texture == o.texture && quad == o.quad && SDL_RectEquals(&clip, &o.clip);
        }
    };
    // Whether `op` goes out as one rectangle rather than triangles.
    bool asRectangle(const Op& op) const;
    // Its letter in drawn(); 'o' and 'f' cover what lies under them.
    char how(const Op& op) const;
    // The last of `ops` that hides all of `region` (0 when none): what lies under it is not drawn.
    size_t firstShown(const std::vector<Op>& ops, const SDL_Rect& region) const;
    // Whether `op` is a copy that is scaled or turned on its way out.
    bool resampled(const Op& op) const;
    // The pixels `op` may touch, within the bounds.
    SDL_Rect box(const Op& op) const;
    // The quads that touch `region`, but those an opaque one drawn later hides there.
    void draw(const SDL_Rect& region);
    void copy(SDL_Texture* texture, const Quad& q);
    // A quad with a clip rectangle of its own, drawn through it within `region`.
    void drawClipped(const Op& op, const SDL_Rect& region);
    void flush();

    SDL_Renderer* renderer_;
    // A CPU renderer's: it scales a copy into a temporary the size of what it draws (a screen
    // of pixels more for a growing pop-up), so a large scaled copy goes out in bands of rows.
    bool inBands_ = false;
    SDL_FRect bounds_{0, 0, 0, 0};
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Op> ops_, shown_;
};

// A rectangle of pixels as a quad (x, y its top left).
Quad rectQuad(float x, float y, float w, float h, SDL_Color color);

}  // namespace tn
