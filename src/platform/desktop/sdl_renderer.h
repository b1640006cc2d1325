#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/desktop/sdl_scaled_copies.h"
#include "platform/render/renderer.h"

// Draws with SDL's 2D renderer: into a window, or into a surface for headless screenshots.
class SdlRenderer final : public Renderer {
public:
    // Takes ownership of the renderer; `surface` (may be null) is the headless target.
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    ~SdlRenderer() override;

    int width() const override;
    int height() const override;
    void clear(Color color) override;
    std::shared_ptr<Texture> loadTexture(const std::string& file, int width, int height) override;
    bool decodesApart() const override { return true; }
    bool decodePicture(const std::string& file, int width, int height, PictureImage& out, std::string& why) const override;
    std::shared_ptr<Texture> makeTexture(const PictureImage& image) override;
    bool imageSize(const std::string& file, int& width, int& height) override;
    std::shared_ptr<Texture> renderText(const TextRequest& request) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int count, const int* indices,
                       int indexCount) override;
    void drawRect(const Texture* texture, Vec2 topLeft, Vec2 bottomRight, Vec2 uv0, Vec2 uv1, Color color) override;
    void drawSteadyRect(const Texture* texture, Vec2 topLeft, Vec2 bottomRight, Vec2 uv0, Vec2 uv1,
                        Color color) override;
    void clip(const ScreenRect& rect) override;
    void unclip() override;
    void present() override;
    bool savePng(const std::string& file) override;
    TextureStats textureStats() const override { return *mStats; }
    void resetTexturePeak() override { mStats->peakBytes = mStats->bytes; }
    std::string driverName() const override { return mDriverName; }
    bool presentWaits() const override { return mVsync; }

private:
    SDL_Renderer* mRenderer;
    SDL_Surface* mSurface;
    // A text zooming (a banner's pop) opens a font at every size it passes,
    // each holding its glyphs: of those larger than kLargeFont pixels, at most
    // kMaxLargeFonts stay open, the least recently used going first.
    static constexpr int kLargeFont = 128;
    static constexpr size_t kMaxLargeFonts = 4;  // at least a text's fill and outline
    struct OpenFont {
        TTF_Font* font = nullptr;  // null: the file would not open
        int size = 0;              // pixels
        unsigned long lastUse = 0;
    };
    std::map<std::pair<std::string, int>, OpenFont> mFonts;  // by file and size (negative: outlined)
    unsigned long mFontUses = 0;
    void closeOldestLargeFont();
    std::set<std::string> mBadFonts;                          // files that would not open
    std::unique_ptr<SdlScaledCopies> mScaledCopies;           // for the software renderer only
    // Shared with the textures, which count themselves out when they go.
    std::shared_ptr<TextureStats> mStats = std::make_shared<TextureStats>();
    std::string mDriverName;
    bool mVsync = false;  // SDL's present waits (or SDL waits in its place)
    bool mSoftware = false;       // SDL's software renderer
    std::optional<SDL_Rect> mClip;  // as set by clip()

    TTF_Font* font(const std::string& file, int size, int outline);
    std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);
    // The pixels the software renderer draws into now; null while it draws into a texture.
    SDL_Surface* softwareTarget() const;
    // A turned picture drawn on the CPU (render/pixel_quad.h); false where it cannot be.
    bool blendQuadInSoftware(const Texture& picture, const Vertex* v);
};
