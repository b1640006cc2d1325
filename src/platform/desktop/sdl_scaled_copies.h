#pragma once
#include <SDL.h>

#include <vector>

// Scaled copies for SDL's software renderer, which scales a picture and
// tints it several times slower than it copies one pixel for pixel. A large
// picture drawn the same way frame after frame (the bars beside the canvas)
// is scaled and tinted once, into a copy that is then copied. A copy is made
// the second frame in a row a draw is asked for, so a fade, different every
// frame, never makes one; a copy that a frame does not draw goes.
class SdlScaledCopies {
public:
    struct Draw {
        unsigned long texture = 0;  // the source texture's serial, never reused
        SDL_Rect source{};
        int width = 0, height = 0;
        SDL_Color color{};
        bool operator==(const Draw& o) const;
    };

    explicit SdlScaledCopies(SDL_Renderer* renderer) : mRenderer(renderer) {}
    ~SdlScaledCopies();
    SdlScaledCopies(const SdlScaledCopies&) = delete;
    SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

    // The copy to draw in place of this draw of `source`, or null to draw it as asked.
    SDL_Texture* copyFor(const Draw& draw, SDL_Texture* source);
    // A new frame begins: the copies the last one did not draw go.
    void nextFrame();
    int count() const { return static_cast<int>(mEntries.size()); }

private:
    struct Entry {
        Draw draw;
        SDL_Texture* copy = nullptr;
        unsigned long lastFrame = 0;
    };
    SDL_Renderer* mRenderer;
    std::vector<Entry> mEntries;
    unsigned long mFrame = 1;

    SDL_Texture* make(const Draw& draw, SDL_Texture* source);
};
