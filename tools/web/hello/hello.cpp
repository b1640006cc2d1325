// The web libraries' proof: a window with a picture from an SVG (SDL2_image)
// and a line of text (SDL2_ttf), a click sound (SDL2_mixer), and console lines
// a browser driver waits for: "hello ready" once drawn, "hello click X Y" on a
// click.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

// Filled once by open, then used by every frame. A failed open leaves the later pointers null, but
// main exits before starting the loop, so frame never sees them.
struct Hello {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
    SDL_Texture* text = nullptr;
    SDL_Rect textRect{};
    Mix_Chunk* click = nullptr;
    bool announced = false;
};

// Global because the main loop callback takes no arguments.
Hello gHello;

// Always returns false, so a caller can report and stop in a single return statement.
bool fail(const char* what, const char* why) {
    std::printf("hello failed: %s: %s\n", what, why);
    return false;
}

// The decoders SDL2_mixer was built with, e.g. "WAVE OGG".
std::string chunkDecoders() {
    std::string names;
    for (int i = 0; i < Mix_GetNumChunkDecoders(); ++i) {
        if (!names.empty()) names += ' ';
        names += Mix_GetChunkDecoder(i);
    }
    return names;
}

bool openSound(Hello& h) {
    if (Mix_Init(MIX_INIT_OGG) != MIX_INIT_OGG) return fail("Mix_Init", Mix_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return fail("Mix_OpenAudio", Mix_GetError());
    h.click = Mix_LoadWAV("/button.wav");
    if (h.click == nullptr) return fail("Mix_LoadWAV", Mix_GetError());
    std::printf("hello decoders: %s\n", chunkDecoders().c_str());
    return true;
}

// Order matters: the renderer needs the window, and both textures need the renderer. The first
// failing step ends the sequence.
bool open(Hello& h) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return fail("SDL_Init", SDL_GetError());
    h.window = SDL_CreateWindow("hello", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 480, 270, 0);
    if (h.window == nullptr) return fail("SDL_CreateWindow", SDL_GetError());
    h.renderer = SDL_CreateRenderer(h.window, -1, SDL_RENDERER_ACCELERATED);
    if (h.renderer == nullptr) return fail("SDL_CreateRenderer", SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(h.renderer, &info);
    std::printf("hello renderer: %s\n", info.name);

    // IMG_Init returns a mask of the formats that are ready, so the PNG bit is tested rather than
    // comparing with zero as for SDL_Init.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return fail("IMG_Init", IMG_GetError());
    h.picture = IMG_LoadTexture(h.renderer, "/hello.svg");
    if (h.picture == nullptr) return fail("IMG_LoadTexture", IMG_GetError());

    if (TTF_Init() != 0) return fail("TTF_Init", TTF_GetError());
    TTF_Font* font = TTF_OpenFont("/game.ttf", 40);
    if (font == nullptr) return fail("TTF_OpenFont", TTF_GetError());
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Hello, Swatter", SDL_Color{255, 240, 200, 255});
    TTF_CloseFont(font);
    if (line == nullptr) return fail("TTF_RenderUTF8_Blended", TTF_GetError());
    h.textRect = SDL_Rect{(480 - line->w) / 2, 200, line->w, line->h};
    h.text = SDL_CreateTextureFromSurface(h.renderer, line);
    SDL_FreeSurface(line);
    if (h.text == nullptr) return fail("SDL_CreateTextureFromSurface", SDL_GetError());
    return openSound(h);
}

void frame() {
    Hello& h = gHello;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            std::printf("hello click %d %d\n", event.button.x, event.button.y);
            // Channel -1 picks a free channel, so quick clicks can overlap; 0 means no repeats.
            Mix_PlayChannel(-1, h.click, 0);
        }
    }
    SDL_SetRenderDrawColor(h.renderer, 30, 40, 60, 255);
    SDL_RenderClear(h.renderer);
    // 176 is (480 - 128) / 2, which centres the picture horizontally.
    const SDL_Rect pictureRect{176, 40, 128, 128};
    SDL_RenderCopy(h.renderer, h.picture, nullptr, &pictureRect);
    SDL_RenderCopy(h.renderer, h.text, nullptr, &h.textRect);
    SDL_RenderPresent(h.renderer);
    // Announced after the present call and only once, so a waiting driver does not act before the
    // first frame has been submitted.
    if (!h.announced) {
        h.announced = true;
        std::printf("hello ready\n");
    }
}

}  // namespace

int main() {
    if (!open(gHello)) return 1;
    // A rate of 0 lets the browser's animation frames set the pace. The final 1 makes this call
    // leave main without returning, so the line after it is not reached and anything frame needs
    // must live outside main's stack.
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
