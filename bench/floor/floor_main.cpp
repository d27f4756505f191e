// tn_floor: the bare SDL cost of a frame like the game's, with no engine. A window of the game's
// size (1200 x 800 unless --size says otherwise) draws N textured sprites of one SVG rasterised
// once, in one geometry call (or, with
// --copy, one SDL_RenderCopyF each), so the game's frame time can be read as a ratio against
// this floor. With --drawn it draws what a frame of the game drew, as the game's --frames
// prints it ("1200x800o 114x114b ..."): as many pictures at the same sizes, each one
// SDL_RenderCopyF of a texture of its own size (opaque ones without blending), plain
// rectangles filled, so a frame of the game compares with bare SDL calls doing the same.
//
// With --size the sprites keep their size in world units (114 pixels a side at 800 high).
//
//   tn_floor [--size WxH] [--sprites N] [--copy] [--drawn WORDS] [--first-frame] [--frames N]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/frame_stats.h"

namespace {

int width = 1200, height = 800;
float spritePixels = 114;  // one world unit: 114 pixels at 800 high

constexpr std::string_view kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
    R"(<rect x="4" y="4" width="92" height="92" rx="18" fill="#4bb8a9" stroke="#3a2e39" stroke-width="4"/>)"
    R"(<circle cx="36" cy="36" r="14" fill="#fff"/></svg>)";

// One picture of a frame of the game.
struct Drawn {
    int w, h;
    char how;  // f: filled, g: filled blended, o: opaque copy, else a blended copy
};

struct Options {
    std::vector<Drawn> drawn;  // when given: these instead of the sprites
    int sprites = 300;
    bool firstFrame = false;
    bool copy = false;  // one SDL_RenderCopyF a sprite instead of one geometry call
    int frames = 0;     // 0: until the window closes
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--first-frame")
            o.firstFrame = true;
        else if (a == "--copy")
            o.copy = true;
        else if (a == "--frames" && hasValue)
            o.frames = std::atoi(argv[++i]);
        else if (a == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 120 ||
                height < 80 || width > 8192 || height > 8192)
                return false;
            spritePixels = 114.0f * static_cast<float>(height) / 800;
        } else if (a == "--sprites" && hasValue)
            o.sprites = std::atoi(argv[++i]);
        else if (a == "--drawn" && hasValue) {
            std::istringstream words(argv[++i]);
            for (std::string word; words >> word;) {
                Drawn d{0, 0, 0};
                if (std::sscanf(word.c_str(), "%dx%d%c", &d.w, &d.h, &d.how) != 3 || d.w <= 0 ||
                    d.h <= 0 || d.w > 8192 || d.h > 8192)
                    return false;
                o.drawn.push_back(d);
            }
        } else
            return false;
    }
    return o.sprites >= 0 && o.frames >= 0;
}

SDL_Texture* rasterise(SDL_Renderer* renderer, int w, int h = 0) {
    SDL_RWops* rw = SDL_RWFromConstMem(kSvg.data(), static_cast<int>(kSvg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    if (h > 0 && (s->w != w || s->h != h)) {  // exactly the size drawn: copied pixel for pixel
        SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (exact) SDL_BlitScaled(s, nullptr, exact, nullptr);
        SDL_FreeSurface(s);
        if (!exact) return nullptr;
        s = exact;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    return t;
}

// Sprites on a grid, each bobbing a little so every frame draws something new.
void place(std::vector<SDL_Vertex>& v, int sprites, double time) {
    v.clear();
    int columns = static_cast<int>(std::ceil(std::sqrt(sprites * 1.5)));
    float half = spritePixels / 2;
    for (int i = 0; i < sprites; ++i) {
        float x = (i % columns + 0.5f) * static_cast<float>(width) / columns;
        int row = i / columns, rows = sprites / columns + 1;
        float y = (static_cast<float>(row) + 0.5f) * static_cast<float>(height) /
                      static_cast<float>(rows) +
                  static_cast<float>(std::sin(time * 3 + i)) * 8;
        const SDL_Color c{255, 255, 255, 230};
        v.push_back({{x - half, y - half}, c, {0, 0}});
        v.push_back({{x + half, y - half}, c, {1, 0}});
        v.push_back({{x + half, y + half}, c, {1, 1}});
        v.push_back({{x - half, y + half}, c, {0, 1}});
    }
}

// The game's pictures of one frame: each at its size, where it fits in the window, bobbing a
// little where there is room.
void drawSame(SDL_Renderer* renderer, const std::vector<Drawn>& drawn,
              std::map<std::pair<int, int>, SDL_Texture*>& textures, double time) {
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        float roomX = std::max(0, width - d.w) / 2.0f, roomY = std::max(0, height - d.h) / 2.0f;
        auto bob = [&](float room, double phase) {
            return room + static_cast<float>(std::sin(time * 3 + phase)) * std::min(room, 8.0f);
        };
        SDL_FRect to{bob(roomX, i), bob(roomY, i + 0.5), float(d.w), float(d.h)};
        if (d.how == 'f' || d.how == 'g') {
            SDL_SetRenderDrawBlendMode(renderer,
                                       d.how == 'f' ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, 60, 40, 80, d.how == 'f' ? 255 : 110);
            SDL_RenderFillRectF(renderer, &to);
            continue;
        }
        SDL_Texture*& t = textures[{d.w, d.h}];
        if (!t) t = rasterise(renderer, d.w, d.h);
        if (!t) continue;
        SDL_SetTextureBlendMode(t, d.how == 'o' ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer, t, nullptr, &to);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: tn_floor [--size WxH] [--sprites N] [--copy] [--drawn WORDS] "
                     "[--first-frame] [--frames N]\n");
        return 64;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Tidy Nest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, o.frames ? 0 : SDL_RENDERER_PRESENTVSYNC) : nullptr;
    SDL_Texture* texture =
        renderer ? rasterise(renderer, static_cast<int>(std::lround(spritePixels))) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < o.sprites; ++i)
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(i * 4 + k);

    std::map<std::pair<int, int>, SDL_Texture*> sized;            // --drawn: a texture a size
    if (!o.drawn.empty()) drawSame(renderer, o.drawn, sized, 0);  // made before timing starts
    tn::FrameStats stats;
    auto start = std::chrono::steady_clock::now();
    double processCpu = tn::processCpuMilliseconds();
    for (int frame = 0; !o.frames || frame < o.frames; ++frame) {
        auto begin = std::chrono::steady_clock::now();
        double cpuBegin = tn::threadCpuMilliseconds();
        bool open = true;
        for (SDL_Event e; SDL_PollEvent(&e);) open = open && e.type != SDL_QUIT;
        if (!open) break;
        place(vertices, o.sprites, std::chrono::duration<double>(begin - start).count());
        SDL_SetRenderDrawColor(renderer, 250, 244, 232, 255);
        SDL_RenderClear(renderer);
        if (!o.drawn.empty()) {
            drawSame(renderer, o.drawn, sized,
                     std::chrono::duration<double>(begin - start).count());
        } else if (o.copy) {
            SDL_SetTextureAlphaMod(texture, 230);
            for (size_t i = 0; i < vertices.size(); i += 4) {
                SDL_FRect to{vertices[i].position.x, vertices[i].position.y, spritePixels,
                             spritePixels};
                SDL_RenderCopyF(renderer, texture, nullptr, &to);
            }
        } else {
            SDL_RenderGeometry(renderer, texture, vertices.data(),
                               static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
        SDL_RenderPresent(renderer);
        stats.add(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count(),
            tn::threadCpuMilliseconds() - cpuBegin);
        if (o.firstFrame) break;
        // Paced at 60 frames a second, as the game's measured runs are: a frame is timed on
        // its own, not while the one before it is still being drawn.
        double spent =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        if (spent + 1 < 1000.0 / 60) SDL_Delay(static_cast<Uint32>(1000.0 / 60 - spent));
    }
    processCpu = tn::processCpuMilliseconds() - processCpu;
    if (o.frames)
        std::printf("%s process cpu %.2f ms a frame\n", stats.line().c_str(),
                    stats.count() ? processCpu / double(stats.count()) : 0);

    SDL_DestroyTexture(texture);
    for (auto& [size, t] : sized) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
