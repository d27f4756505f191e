// Makes the launcher icons of the phone package from one SVG: a square PNG for each screen
// density, in the folders the package's resources use.
//   tn_icons <icon.svg> <res folder>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Density {
    const char* folder;
    int pixels;  // the launcher icon's side at that density (48 dp)
};
constexpr Density kDensities[] = {{"mipmap-mdpi", 48},
                                  {"mipmap-hdpi", 72},
                                  {"mipmap-xhdpi", 96},
                                  {"mipmap-xxhdpi", 144},
                                  {"mipmap-xxxhdpi", 192}};

bool write(const char* svg, const std::filesystem::path& res, const Density& d) {
    SDL_RWops* in = SDL_RWFromFile(svg, "rb");
    SDL_Surface* s = in ? IMG_LoadSizedSVG_RW(in, d.pixels, d.pixels) : nullptr;
    if (in) SDL_RWclose(in);
    if (!s || s->w != d.pixels || s->h != d.pixels) {
        std::fprintf(stderr, "icons: %s does not make a %d-pixel square: %s\n", svg, d.pixels,
                     IMG_GetError());
        if (s) SDL_FreeSurface(s);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(res / d.folder, ec);
    const std::string out = (res / d.folder / "ic_launcher.png").string();
    const bool ok = IMG_SavePNG(s, out.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "icons: cannot write %s: %s\n", out.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tn_icons <icon.svg> <res folder>\n");
        return 64;
    }
    for (const Density& d : kDensities)
        if (!write(argv[1], argv[2], d)) return 1;
    return 0;
}
