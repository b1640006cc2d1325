// svgpreview: rasterize SVG files the way the game does (SDL2_image,
// IMG_LoadSizedSVG_RW) and lay them out on one contact-sheet PNG.
//
// Usage: svgpreview [--width N] [--grey] [--backdrop FILE.svg[@WxH]] OUT.png FILE.svg[@WxH] ...
//   FILE.svg      drawn at the size given in the file
//   FILE.svg@WxH  drawn at W x H pixels (like the game asking for a size)
//   --width N     sheet width before wrapping to a new row (default 1800)
//   --grey        plain grey background instead of a checkerboard
//   --backdrop    tile this SVG behind everything (e.g. a game background)

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kGap = 16;

struct Request {
    std::string path;
    int width = 0;
    int height = 0;
};

struct Tile {
    Request request;
    SDL_Surface* surface = nullptr;
    SDL_Rect place{};
};

// Splits "file.svg@WxH" into path and size; a plain path keeps size 0x0.
Request parseRequest(const std::string& arg) {
    Request request;
    request.path = arg;
    const auto at = arg.rfind('@');
    if (at == std::string::npos) {
        return request;
    }
    int w = 0;
    int h = 0;
    char tail = 0;
    if (std::sscanf(arg.c_str() + at + 1, "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0) {
        request.path = arg.substr(0, at);
        request.width = w;
        request.height = h;
    }
    return request;
}

SDL_Surface* rasterize(const Request& request) {
    SDL_RWops* rw = SDL_RWFromFile(request.path.c_str(), "rb");
    if (!rw) {
        std::fprintf(stderr, "cannot open %s: %s\n", request.path.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, request.width, request.height);
    SDL_RWclose(rw);
    if (!raw) {
        std::fprintf(stderr, "cannot rasterize %s: %s\n", request.path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

// Share of pixels that are not fully transparent, to spot dropped shapes.
double coverage(SDL_Surface* surface) {
    const int count = surface->w * surface->h;
    if (count == 0) {
        return 0.0;
    }
    int solid = 0;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (row[x * 4 + 3] != 0) {
                ++solid;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return static_cast<double>(solid) / count;
}

// Places tiles left to right, wrapping rows at maxWidth; returns sheet size.
SDL_Point layout(std::vector<Tile>& tiles, int maxWidth) {
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    int sheetWidth = 0;
    for (auto& tile : tiles) {
        const int w = tile.surface->w;
        const int h = tile.surface->h;
        if (x > kGap && x + w + kGap > maxWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        tile.place = SDL_Rect{x, y, w, h};
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
        sheetWidth = std::max(sheetWidth, x);
    }
    return SDL_Point{sheetWidth, y + rowHeight + kGap};
}

void paintBackground(SDL_Surface* sheet, bool grey) {
    const Uint32 dark = SDL_MapRGBA(sheet->format, 150, 150, 150, 255);
    const Uint32 light = SDL_MapRGBA(sheet->format, 200, 200, 200, 255);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 128, 128, 128, 255));
    if (grey) {
        return;
    }
    constexpr int cell = 12;
    for (int y = 0; y < sheet->h; y += cell) {
        for (int x = 0; x < sheet->w; x += cell) {
            SDL_Rect r{x, y, cell, cell};
            SDL_FillRect(sheet, &r, ((x + y) / cell) % 2 ? dark : light);
        }
    }
}

// Thin frame just outside the tile, so its bounds show.
void paintFrame(SDL_Surface* sheet, const SDL_Rect& r) {
    const Uint32 color = SDL_MapRGBA(sheet->format, 60, 60, 60, 255);
    const SDL_Rect sides[] = {
        {r.x - 1, r.y - 1, r.w + 2, 1},
        {r.x - 1, r.y + r.h, r.w + 2, 1},
        {r.x - 1, r.y, 1, r.h},
        {r.x + r.w, r.y, 1, r.h},
    };
    for (const auto& side : sides) {
        SDL_FillRect(sheet, &side, color);
    }
}

// Repeats the backdrop image over the whole sheet.
void paintBackdrop(SDL_Surface* sheet, SDL_Surface* backdrop) {
    SDL_SetSurfaceBlendMode(backdrop, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < sheet->h; y += backdrop->h) {
        for (int x = 0; x < sheet->w; x += backdrop->w) {
            SDL_Rect r{x, y, backdrop->w, backdrop->h};
            SDL_BlitSurface(backdrop, nullptr, sheet, &r);
        }
    }
}

int usage() {
    std::fprintf(stderr, "usage: svgpreview [--width N] [--grey] [--backdrop FILE.svg[@WxH]] "
                         "OUT.png FILE.svg[@WxH] ...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int maxWidth = 1800;
    bool grey = false;
    std::string backdropArg;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--width" && i + 1 < argc) {
            maxWidth = std::max(64, std::atoi(argv[++i]));
        } else if (arg == "--backdrop" && i + 1 < argc) {
            backdropArg = argv[++i];
        } else if (arg == "--grey") {
            grey = true;
        } else {
            args.push_back(arg);
        }
    }
    if (args.size() < 2) {
        return usage();
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "init failed: %s\n", SDL_GetError());
        return 1;
    }

    std::vector<Tile> tiles;
    int failures = 0;
    for (std::size_t i = 1; i < args.size(); ++i) {
        Tile tile;
        tile.request = parseRequest(args[i]);
        tile.surface = rasterize(tile.request);
        if (!tile.surface) {
            ++failures;
            continue;
        }
        const double cover = coverage(tile.surface);
        std::printf("%-44s %4dx%-4d cover %5.1f%%%s\n", tile.request.path.c_str(), tile.surface->w,
                    tile.surface->h, cover * 100.0, cover == 0.0 ? "  EMPTY" : "");
        tiles.push_back(tile);
    }
    if (tiles.empty()) {
        return 1;
    }

    const SDL_Point size = layout(tiles, maxWidth);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    paintBackground(sheet, grey);
    if (!backdropArg.empty()) {
        if (SDL_Surface* backdrop = rasterize(parseRequest(backdropArg))) {
            paintBackdrop(sheet, backdrop);
            SDL_FreeSurface(backdrop);
        }
    }
    for (auto& tile : tiles) {
        paintFrame(sheet, tile.place);
        SDL_SetSurfaceBlendMode(tile.surface, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(tile.surface, nullptr, sheet, &tile.place);
        SDL_FreeSurface(tile.surface);
    }
    const int saved = IMG_SavePNG(sheet, args[0].c_str());
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    if (saved != 0) {
        std::fprintf(stderr, "cannot save %s: %s\n", args[0].c_str(), IMG_GetError());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
