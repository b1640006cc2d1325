// The least a program with the game's SDL libraries costs, to measure the
// game against on the same machine in the same run:
//   bare_sdl --headless        starts SDL (events, dummy video), images and
//                              fonts, opens the game's font and one picture, quits;
//   bare_sdl [--size WxH]      opens a window and a renderer as the game does and
//                              draws one opaque full-window picture per frame:
//                              the game's loading picture, rasterized before the
//                              first frame, or with --gradient a generated one.
// `--frame-times FILE` writes the game's CSV: frame,work_ms,present_ms,monotonic_s.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct BareOptions {
    bool headless = false;
    int width = 450, height = 800;
    long frames = 60;
    std::string frameTimes;
    bool gradient = false;  // a generated picture instead of the rasterized one
};

struct FrameTime {
    long frame;
    double workMs, presentMs, monotonicSeconds;
};

const char* const kUsage =
    "usage: bare_sdl [--headless] [--size WxH] [--frames N] [--frame-times FILE] [--gradient]\n";

bool parseBare(int argc, char** argv, BareOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 1 || o.height < 1) return false;
        } else if (flag == "--frames" && hasValue) {
            o.frames = std::strtol(argv[++i], nullptr, 10);
            if (o.frames < 1) return false;
        } else if (flag == "--gradient") {
            o.gradient = true;
        } else if (flag == "--frame-times" && hasValue) {
            o.frameTimes = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

std::string assetPath(const char* relative) { return std::string(BARE_SDL_ASSETS) + "/" + relative; }

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

SDL_Surface* loadSizedSvg(const std::string& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

// What the headless game starts: events on the dummy video driver, PNG and
// SVG pictures, fonts; one font and one picture opened.
int runHeadless() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_sdl: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "bare_sdl: cannot start fonts: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(assetPath("fonts/game.ttf").c_str(), 32);
    SDL_Surface* picture = loadSizedSvg(assetPath("art/ui/app_icon.svg"), 64, 64);
    if (!font || !picture) std::fprintf(stderr, "bare_sdl: cannot open the font or the picture\n");
    if (picture) SDL_FreeSurface(picture);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}

// The game's loading picture at the window's size, laid on opaque black so
// that every pixel is opaque; a grey gradient if asked for or the picture is missing.
SDL_Texture* makeOpaqueTexture(SDL_Renderer* renderer, int width, int height, bool gradient) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return nullptr;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 255));
    SDL_Surface* picture = gradient ? nullptr : loadSizedSvg(assetPath("art/bg/loading.svg"), width, height);
    if (picture) {
        SDL_BlitSurface(picture, nullptr, canvas, nullptr);
        SDL_FreeSurface(picture);
    } else {
        for (int y = 0; y < height; ++y) {
            const auto shade = static_cast<Uint8>(255 * y / height);
            SDL_Rect row{0, y, width, 1};
            SDL_FillRect(canvas, &row, SDL_MapRGBA(canvas->format, shade, shade, shade, 255));
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, canvas);
    SDL_FreeSurface(canvas);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

// The renderer as the game makes it: accelerated with vsync (SDL_RENDER_DRIVER
// picks which), else software.
SDL_Renderer* makeRenderer(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool writeFrameTimes(const std::string& file, const std::vector<FrameTime>& times) {
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return false;
    std::fputs("frame,work_ms,present_ms,monotonic_s\n", out);
    for (const FrameTime& t : times)
        std::fprintf(out, "%ld,%.3f,%.3f,%.6f\n", t.frame, t.workMs, t.presentMs, t.monotonicSeconds);
    return std::fclose(out) == 0;
}

int runWindow(const BareOptions& o) {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Window* window = SDL_CreateWindow("bare_sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                          o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? makeRenderer(window) : nullptr;
    int width = o.width, height = o.height;
    if (renderer) SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_Texture* texture = renderer ? makeOpaqueTexture(renderer, width, height, o.gradient) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "bare_sdl: cannot open a window and draw in it: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    std::vector<FrameTime> times;
    times.reserve(static_cast<size_t>(o.frames));
    bool quit = false;
    for (long frame = 0; frame < o.frames && !quit; ++frame) {
        const double begin = steadySeconds();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        const double drawn = steadySeconds();
        SDL_RenderPresent(renderer);
        const double presented = steadySeconds();
        times.push_back({frame, (drawn - begin) * 1000, (presented - drawn) * 1000, presented});
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    if (!o.frameTimes.empty() && !writeFrameTimes(o.frameTimes, times)) {
        std::fprintf(stderr, "bare_sdl: cannot write %s\n", o.frameTimes.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    BareOptions options;
    if (!parseBare(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Named so that the mixer stays linked, and its libraries load, as in the game.
    (void)Mix_Linked_Version();
    return options.headless ? runHeadless() : runWindow(options);
}
