/*
 * Remembers which draws were requested and holds a prepared texture for those that repeat. copyFor
 * looks a draw up and has make render its texture, while nextFrame prunes the list and advances
 * the counter that both compare against. Call nextFrame once between frames, or no draw ever
 * counts as repeated. The renderer must outlive this object, whose destructor destroys the
 * remaining textures.
 */
#include "platform/desktop/sdl_scaled_copies.h"

#include <algorithm>

bool SdlScaledCopies::Draw::operator==(const Draw& o) const {
    return texture == o.texture && source.x == o.source.x && source.y == o.source.y && source.w == o.source.w &&
           source.h == o.source.h && width == o.width && height == o.height && color.r == o.color.r &&
           color.g == o.color.g && color.b == o.color.b && color.a == o.color.a;
}

SdlScaledCopies::~SdlScaledCopies() {
    for (Entry& e : mEntries)
        if (e.copy) SDL_DestroyTexture(e.copy);
}

SDL_Texture* SdlScaledCopies::copyFor(const Draw& draw, SDL_Texture* source) {
    auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.draw == draw; });
    if (it == mEntries.end()) {
        mEntries.push_back({draw, nullptr, mFrame});
        return nullptr;
    }
    // An entry added in frame 5 gets its copy in frame 6 (5 + 1 == 6), but not on a second request
    // within frame 5. If make fails, copy stays null and a request in the next frame tries again.
    if (!it->copy && it->lastFrame + 1 == mFrame) it->copy = make(draw, source);
    it->lastFrame = mFrame;
    return it->copy;
}

void SdlScaledCopies::nextFrame() {
    // Must run before the counter moves: lastFrame == mFrame marks what the ending frame asked
    // for.
    std::erase_if(mEntries, [&](const Entry& e) {
        if (e.lastFrame == mFrame) return false;
        if (e.copy) SDL_DestroyTexture(e.copy);
        return true;
    });
    ++mFrame;
}

SDL_Texture* SdlScaledCopies::make(const Draw& draw, SDL_Texture* source) {
    SDL_Texture* copy =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, draw.width, draw.height);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(mRenderer);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    bool ok = SDL_SetRenderTarget(mRenderer, copy) == 0;
    if (ok) {
        // The tinted picture as it is, alpha included, to be blended when the copy is drawn.
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
        SDL_RenderClear(mRenderer);
        SDL_SetTextureColorMod(source, draw.color.r, draw.color.g, draw.color.b);
        SDL_SetTextureAlphaMod(source, draw.color.a);
        // Blending here would apply alpha now and again when the copy is drawn: red 255 at alpha
        // 128 would be stored as about 128.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        ok = SDL_RenderCopy(mRenderer, source, &draw.source, nullptr) == 0;
        SDL_SetTextureBlendMode(source, blend);
        SDL_SetRenderTarget(mRenderer, target);
    }
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}
