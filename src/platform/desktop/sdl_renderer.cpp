#include "platform/desktop/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/render/picture_file.h"
#include "platform/render/picture_pixels.h"
#include "platform/render/pixel_quad.h"

namespace {
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h, bool isOpaque, std::shared_ptr<TextureStats> stats, bool canLock = false)
        : texture(t), serial(++lastSerial), lockable(canLock), mStats(std::move(stats)) {
        width = w;
        height = h;
        opaque = isOpaque;
        mStats->count += 1;
        mStats->opaque += opaque ? 1 : 0;
        mStats->bytes += bytes();
        mStats->peakBytes = std::max(mStats->peakBytes, mStats->bytes);
    }
    ~SdlTexture() override {
        SDL_DestroyTexture(texture);
        mStats->count -= 1;
        mStats->opaque -= opaque ? 1 : 0;
        mStats->bytes -= bytes();
    }
    // Blends only where it must: an opaque picture drawn opaque is copied.
    // Filters only where it must: drawn texel for pixel, the nearest texel
    // is the filtered one, and GL on the CPU (llvmpipe) fetches one, not four.
    SDL_Texture* preparedFor(bool opaqueDraw, bool texelForPixel = false) const {
        const SDL_BlendMode wantedBlend = opaque && opaqueDraw ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (wantedBlend != blend) SDL_SetTextureBlendMode(texture, wantedBlend);
        blend = wantedBlend;
        const SDL_ScaleMode wantedScale = texelForPixel ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        if (wantedScale != scale) SDL_SetTextureScaleMode(texture, wantedScale);
        scale = wantedScale;
        return texture;
    }
    SDL_Texture* texture;
    const unsigned long serial;  // tells this texture from a later one at the same address
    const bool lockable;         // its pixels can be read (SDL_LockTexture)

private:
    static inline unsigned long lastSerial = 0;
    std::shared_ptr<TextureStats> mStats;
    mutable SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    mutable SDL_ScaleMode scale = SDL_ScaleModeLinear;

    int64_t bytes() const { return static_cast<int64_t>(width) * height * 4; }
};

// Whether every pixel of a surface is fully opaque: one without an alpha
// channel or colour key, or 32-bit pixels whose alpha bytes are all 255.
bool allOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    if (SDL_HasColorKey(surface)) return false;
    if (f->Amask == 0) return !f->palette;
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return false;
    }
    return true;
}

// The GL driver's own name ("llvmpipe (LLVM 15.0.6, 256 bits)"), for a
// renderer that draws with OpenGL; asked of the context SDL made current.
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRendererName = 0x1F01;  // GL_RENDERER
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get && SDL_GL_GetCurrentContext() ? get(kGlRendererName) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The texture rectangle from uv0 to uv1 (either way round), in whole texels.
SDL_Rect texelRect(const Texture& texture, Vec2 uv0, Vec2 uv1) {
    const float u0 = std::min(uv0.x, uv1.x), u1 = std::max(uv0.x, uv1.x);
    const float v0 = std::min(uv0.y, uv1.y), v1 = std::max(uv0.y, uv1.y);
    return {static_cast<int>(std::lround(u0 * texture.width)), static_cast<int>(std::lround(v0 * texture.height)),
            std::max(1, static_cast<int>(std::lround((u1 - u0) * texture.width))),
            std::max(1, static_cast<int>(std::lround((v1 - v0) * texture.height)))};
}

Uint8 byte(float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

// A quad whose edges lie on the pixel axes while its picture is turned a
// quarter: along an edge where the screen x (or y) stays, the picture's v (or u) does.
bool isSquareQuarterTurn(const std::vector<SDL_Vertex>& v) {
    if (v.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        const SDL_Vertex &a = v[i], &b = v[(i + 1) % 4];
        const bool upright = a.position.x == b.position.x, level = a.position.y == b.position.y;
        if (!upright && !level) return false;
        if ((upright && a.tex_coord.x == b.tex_coord.x && a.tex_coord.y != b.tex_coord.y) ||
            (level && a.tex_coord.y == b.tex_coord.y && a.tex_coord.x != b.tex_coord.x))
            return false;  // this edge is not turned
    }
    return true;
}

// Four vertices drawn as the triangles 0-1-2 and 0-2-3, in one colour,
// making a parallelogram over which uv is affine: a picture turned, scaled
// or mirrored.
bool isPictureQuad(const Vertex* v, int count, const int* indices, int indexCount) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (count != 4 || indexCount != 6 || !std::equal(indices, indices + 6, kQuad)) return false;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    auto affine = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d, float slack) {
        const Vec2 gap = (a + c) - (b + d);
        return std::fabs(gap.x) <= slack && std::fabs(gap.y) <= slack;
    };
    return affine(v[0].position, v[1].position, v[2].position, v[3].position, 0.01f) &&
           affine(v[0].uv, v[1].uv, v[2].uv, v[3].uv, 1e-4f);
}

// One piece of a laid-out line.
struct Piece {
    std::string text;
    Color color;
    int width;
};
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : mRenderer(renderer), mSurface(surface) {
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(mRenderer, &info) != 0) return;
    mSoftware = info.flags & SDL_RENDERER_SOFTWARE;
    if (mSoftware) mScaledCopies = std::make_unique<SdlScaledCopies>(mRenderer);
    mVsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
    mDriverName = info.name ? info.name : "";
    if (mDriverName.rfind("opengl", 0) == 0)
        if (const std::string gl = glRendererName(); !gl.empty()) mDriverName += " (" + gl + ")";
}

SdlRenderer::~SdlRenderer() {
    mScaledCopies.reset();
    for (auto& [key, f] : mFonts) TTF_CloseFont(f.font);
    SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
}

int SdlRenderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return w;
}

int SdlRenderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return h;
}

void SdlRenderer::clear(Color c) {
    if (mScaledCopies) mScaledCopies->nextFrame();
    const SDL_Color s = sdlColor(c);
    SDL_SetRenderDrawColor(mRenderer, s.r, s.g, s.b, s.a);
    SDL_RenderClear(mRenderer);
}

std::shared_ptr<Texture> SdlRenderer::fromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    // In software, readable as makeTexture's are.
    const bool lockable = mSoftware && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface);
    SDL_Texture* t = lockable ? SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                  surface->w, surface->h)
                              : SDL_CreateTextureFromSurface(mRenderer, surface);
    if (t && lockable) SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch);
    const int w = surface->w, h = surface->h;
    const bool opaque = t && allOpaque(surface);
    SDL_FreeSurface(surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(t, w, h, opaque, mStats, lockable);
}

bool SdlRenderer::decodePicture(const std::string& file, int width, int height, PictureImage& out,
                                std::string& why) const {
    // Nothing is decoded that would cost more than a picture may.
    PictureFile picture;
    if (!readPictureFile(file, picture, why) || (picture.isVector && !checkRasterSize(width, height, why))) return false;
    SDL_Surface* decoded = nullptr;
    if (picture.isVector) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (rw) {
            decoded = IMG_LoadSizedSVG_RW(rw, std::max(1, width), std::max(1, height));
            SDL_RWclose(rw);
        }
    } else {
        decoded = IMG_Load(file.c_str());
    }
    SDL_Surface* argb = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (decoded) SDL_FreeSurface(decoded);
    if (!argb) {
        why = IMG_GetError();
        if (why.empty()) why = "it does not decode";
        return false;
    }
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * argb->w, static_cast<const Uint8*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    cropToContent(out);
    return true;
}

std::shared_ptr<Texture> SdlRenderer::makeTexture(const PictureImage& image) {
    // In software a texture is pixels in memory either way; streaming ones
    // can be read, for the turned pictures drawn here.
    const int access = mSoftware ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* t = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, access, image.width, image.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto tex = std::make_shared<SdlTexture>(t, image.width, image.height, image.opaque, mStats, mSoftware);
    tex->contentMin = image.contentMin;
    tex->contentMax = image.contentMax;
    if (image.flat) {
        const uint32_t p = image.pixels.front();
        tex->flat = true;
        tex->flatColor = {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, (p >> 24) / 255.0f};
    }
    return tex;
}

std::shared_ptr<Texture> SdlRenderer::loadTexture(const std::string& file, int width, int height) {
    PictureImage image;
    std::string why;
    if (!decodePicture(file, width, height, image, why)) {
        Log::line("cannot read picture " + file + ": " + why);
        return nullptr;
    }
    return makeTexture(image);
}

bool SdlRenderer::imageSize(const std::string& file, int& width, int& height) {
    // The declared size, read without decoding; loadTexture says why a picture cannot be used.
    PictureFile picture;
    std::string why;
    if (!readPictureFile(file, picture, why)) return false;
    width = picture.width;
    height = picture.height;
    return true;
}

void SdlRenderer::closeOldestLargeFont() {
    size_t large = 0;
    auto oldest = mFonts.end();
    for (auto it = mFonts.begin(); it != mFonts.end(); ++it) {
        if (it->second.size <= kLargeFont) continue;
        ++large;
        if (oldest == mFonts.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    if (large < kMaxLargeFonts) return;
    TTF_CloseFont(oldest->second.font);
    mFonts.erase(oldest);
}

TTF_Font* SdlRenderer::font(const std::string& file, int size, int outline) {
    const auto key = std::make_pair(file, outline > 0 ? -(size * 64 + outline) : size);
    auto it = mFonts.find(key);
    if (it != mFonts.end()) {
        it->second.lastUse = ++mFontUses;
        return it->second.font;
    }
    if (size > kLargeFont) closeOldestLargeFont();
    std::string why;
    TTF_Font* f = Assets::fitsSizeLimit(file, why) ? TTF_OpenFont(file.c_str(), size) : nullptr;
    if (!f) {
        // Said once per file: every size and outline of it would fail alike.
        if (mBadFonts.insert(file).second) Log::line("cannot open font " + file + ": " + (why.empty() ? TTF_GetError() : why));
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    mFonts[key] = {f, size, ++mFontUses};
    return f;
}

std::shared_ptr<Texture> SdlRenderer::renderText(const TextRequest& req) {
    TTF_Font* fill = font(req.fontFile, req.pixelSize, 0);
    if (!fill) return nullptr;
    TTF_Font* outline = req.outlinePixels > 0 ? font(req.fontFile, req.pixelSize, req.outlinePixels) : nullptr;
    auto measure = [&](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(fill, s.c_str(), &w, &h);
        return w;
    };
    // Lay out words into lines, breaking at '\n' and, when wrapping, before a word that overflows.
    std::vector<std::vector<Piece>> lines(1);
    std::vector<int> widths(1, 0);
    for (const TextSpan& span : req.spans) {
        size_t i = 0;
        while (i < span.text.size()) {
            if (span.text[i] == '\n') {
                lines.emplace_back();
                widths.push_back(0);
                ++i;
                continue;
            }
            const bool space = span.text[i] == ' ';
            size_t j = i;
            while (j < span.text.size() && span.text[j] != '\n' && (span.text[j] == ' ') == space) ++j;
            const std::string word = span.text.substr(i, j - i);
            i = j;
            const int w = measure(word);
            if (!space && req.wrapWidth > 0 && widths.back() > 0 && widths.back() + w > req.wrapWidth) {
                // Trailing blanks do not count on the line that breaks.
                while (!lines.back().empty() && lines.back().back().text.find_first_not_of(' ') == std::string::npos) {
                    widths.back() -= lines.back().back().width;
                    lines.back().pop_back();
                }
                lines.emplace_back();
                widths.push_back(0);
            }
            if (space && widths.back() == 0 && lines.size() > 1) continue;  // no blanks at a wrapped line's start
            lines.back().push_back({word, span.color, w});
            widths.back() += w;
        }
    }
    const int pad = req.outlinePixels;
    const int lineHeight = static_cast<int>(TTF_FontLineSkip(fill) * req.lineSpacing);
    const int maxWidth = *std::max_element(widths.begin(), widths.end());
    const int surfaceW = std::max(1, maxWidth + 2 * pad);
    const int surfaceH = std::max(1, static_cast<int>(lines.size() - 1) * lineHeight + TTF_FontHeight(fill) + 2 * pad);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, surfaceW, surfaceH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 0, 0, 0, 0));
    for (size_t l = 0; l < lines.size(); ++l) {
        int x = req.align < 0 ? 0 : (req.align > 0 ? maxWidth - widths[l] : (maxWidth - widths[l]) / 2);
        const int y = static_cast<int>(l) * lineHeight;
        for (const Piece& p : lines[l]) {
            if (p.text.find_first_not_of(' ') != std::string::npos) {
                if (outline) {
                    if (SDL_Surface* o = TTF_RenderUTF8_Blended(outline, p.text.c_str(), sdlColor(req.outlineColor))) {
                        SDL_SetSurfaceBlendMode(o, SDL_BLENDMODE_BLEND);
                        SDL_Rect dst{x, y, o->w, o->h};
                        SDL_BlitSurface(o, nullptr, target, &dst);
                        SDL_FreeSurface(o);
                    }
                }
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, p.text.c_str(), sdlColor(p.color))) {
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                    SDL_Rect dst{x + pad, y + pad, s->w, s->h};
                    SDL_BlitSurface(s, nullptr, target, &dst);
                    SDL_FreeSurface(s);
                }
            }
            x += p.width;
        }
    }
    return fromSurface(target);
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int count, const int* indices,
                                int indexCount) {
    // A flat picture is its colour: filled, not sampled.
    const Color tint = texture && texture->flat ? texture->flatColor : Color{1, 1, 1, 1};
    if (texture && texture->flat) texture = nullptr;
    if (mSoftware && texture && isPictureQuad(vertices, count, indices, indexCount) &&
        blendQuadInSoftware(*texture, vertices))
        return;
    std::vector<SDL_Vertex> v(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        v[i] = {{vertices[i].position.x, vertices[i].position.y}, sdlColor(vertices[i].color * tint),
                {vertices[i].uv.x, vertices[i].uv.y}};
    // The software renderer copies a quad that lies square on the screen as a
    // rectangle and drops a quarter turn of its picture on the way; a hair off
    // the pixel grid, the quad is drawn as the two triangles it is.
    if (isSquareQuarterTurn(v)) v[0].position.x += 1.0f / 64;
    const bool opaqueDraw = std::all_of(v.begin(), v.end(), [](const SDL_Vertex& p) { return p.color.a == 255; });
    SDL_Texture* t = texture ? static_cast<const SdlTexture*>(texture)->preparedFor(opaqueDraw) : nullptr;
    SDL_RenderGeometry(mRenderer, t, v.data(), count, indices, indexCount);
}

SDL_Surface* SdlRenderer::softwareTarget() const {
    if (SDL_GetRenderTarget(mRenderer)) return nullptr;
    if (mSurface) return mSurface;
    SDL_Window* window = SDL_RenderGetWindow(mRenderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool SdlRenderer::blendQuadInSoftware(const Texture& picture, const Vertex* v) {
    const auto& texture = static_cast<const SdlTexture&>(picture);
    SDL_Surface* target = softwareTarget();
    const Uint32 format = target ? target->format->format : 0;
    if (!texture.lockable || (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888)) return false;
    void* pixels = nullptr;
    int pitch = 0;
    // What SDL has queued lands first, then the quad goes straight into the pixels it draws into.
    if (SDL_RenderFlush(mRenderer) != 0 || SDL_LockTexture(texture.texture, nullptr, &pixels, &pitch) != 0) return false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        SDL_UnlockTexture(texture.texture);
        return false;
    }
    const PixelRows to{static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h};
    const PixelRows from{static_cast<uint32_t*>(pixels), pitch / 4, texture.width, texture.height};
    const PixelClip clip = mClip ? PixelClip{mClip->x, mClip->y, mClip->x + mClip->w, mClip->y + mClip->h}
                                 : PixelClip{0, 0, target->w, target->h};
    const Vec2 corners[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
    const Vec2 uv[4] = {v[0].uv, v[1].uv, v[2].uv, v[3].uv};
    blendQuad(to, clip, from, corners, uv, v[0].color);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UnlockTexture(texture.texture);
    return true;
}

void SdlRenderer::drawRect(const Texture* texture, Vec2 topLeft, Vec2 bottomRight, Vec2 uv0, Vec2 uv1, Color color) {
    // A flat picture is its colour: filled, not sampled.
    if (texture && texture->flat) {
        color = color * texture->flatColor;
        texture = nullptr;
    }
    const SDL_Color c = sdlColor(color);
    if (!texture) {
        SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
        const SDL_FRect r{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        SDL_RenderFillRectF(mRenderer, &r);
        return;
    }
    // uv may run backwards (a mirrored picture): take the source upright and flip.
    const SDL_Rect src = texelRect(*texture, uv0, uv1);
    const SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    const bool texelForPixel = dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h) &&
                               dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
    SDL_Texture* t = static_cast<const SdlTexture*>(texture)->preparedFor(c.a == 255, texelForPixel);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const int flip = (uv0.x > uv1.x ? SDL_FLIP_HORIZONTAL : 0) | (uv0.y > uv1.y ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(mRenderer, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::drawSteadyRect(const Texture* texture, Vec2 topLeft, Vec2 bottomRight, Vec2 uv0, Vec2 uv1,
                                 Color color) {
    // Only on whole pixels and unmirrored can a copy stand in for the draw.
    const SDL_Rect dst{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                       static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y)};
    const bool whole = dst.x == topLeft.x && dst.y == topLeft.y && dst.x + dst.w == bottomRight.x &&
                       dst.y + dst.h == bottomRight.y && dst.w > 0 && dst.h > 0;
    if (!mScaledCopies || !texture || texture->flat || !whole || uv0.x > uv1.x || uv0.y > uv1.y) {
        drawRect(texture, topLeft, bottomRight, uv0, uv1, color);
        return;
    }
    const auto* source = static_cast<const SdlTexture*>(texture);
    const SdlScaledCopies::Draw draw{source->serial, texelRect(*texture, uv0, uv1), dst.w, dst.h, sdlColor(color)};
    // The copy is scaled from the source as it is set: filtered, as a direct draw would be.
    SDL_Texture* copy = mScaledCopies->copyFor(draw, source->preparedFor(draw.color.a == 255));
    if (!copy) {
        drawRect(texture, topLeft, bottomRight, uv0, uv1, color);
        return;
    }
    // The copy of an opaque picture drawn opaque is copied over, not blended.
    SDL_SetTextureBlendMode(copy, source->opaque && draw.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(mRenderer, copy, nullptr, &dst);
}

void SdlRenderer::clip(const ScreenRect& rect) {
    const int x0 = static_cast<int>(std::lround(rect.topLeft.x)), y0 = static_cast<int>(std::lround(rect.topLeft.y));
    const SDL_Rect r{x0, y0, static_cast<int>(std::lround(rect.bottomRight.x)) - x0,
                     static_cast<int>(std::lround(rect.bottomRight.y)) - y0};
    SDL_RenderSetClipRect(mRenderer, &r);
    mClip = r;
}

void SdlRenderer::unclip() {
    SDL_RenderSetClipRect(mRenderer, nullptr);
    mClip.reset();
}

void SdlRenderer::present() { SDL_RenderPresent(mRenderer); }

bool SdlRenderer::savePng(const std::string& file) {
    const int w = width(), h = height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok) Log::line("cannot write screenshot " + file + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}
