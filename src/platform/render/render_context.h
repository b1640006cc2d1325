#pragma once
#include "platform/math.h"
#include "platform/render/renderer.h"
#include "platform/canvas.h"

// What a graphic draws with: the backend and how the canvas sits in the window.
class RenderContext {
public:
    RenderContext(Renderer& renderer, const CanvasFit& fit) : mRenderer(renderer), mFit(fit) {}
    Renderer& renderer() const { return mRenderer; }
    const CanvasFit& fit() const { return mFit; }
    float pixelsPerUnit() const { return mFit.scale; }

    // The pixel size a picture over `size` canvas units is rasterized at when
    // drawn with a scale of `scale` (see rasterScale). Drawing and preparing
    // pictures (PicturePreparer) both ask here, so they meet in one texture.
    void pictureSize(Vec2 size, float scale, int& width, int& height) const;
    // The factor a drawing scale rasterizes at, so that animated scales reuse
    // one rasterization: 1 up to 1.5 (an ease's overshoot or a pop draws the
    // picture a little enlarged), then powers of two with the same slack.
    static float rasterScale(float scale);
    // The larger of the two axis scales of a matrix.
    static float matrixScale(const Affine& m);

    // From beginCanvas to endCanvas drawing stays on the canvas: what lies
    // beyond it (a bug entering from a side, a dialog sliding in) stays out of
    // the bars. endCanvas then lays a shadow along the canvas's edges, so the
    // canvas stands out of the scene extended beside it.
    void beginCanvas();
    void endCanvas();

    // A textured quad given by its corners in canvas space (bottom-left,
    // bottom-right, top-right, top-left) and the matching texture corners.
    void drawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color color);
    // A picture over the rectangle lo..hi of a space mapped to the canvas by m;
    // uvMin is the texture point at the rectangle's top-left, uvMax at its bottom-right.
    // A whole picture that lies over the whole canvas fills the bars as well
    // (drawBeyondCanvas), so every scene's background reaches the window's edges.
    void drawPicture(const Texture* texture, const Affine& m, Vec2 lo, Vec2 hi, Color color, Vec2 uvMin = {0, 0},
                     Vec2 uvMax = {1, 1});
    // A fan around a centre point; used for radial fills.
    void drawFan(const Texture* texture, Vec2 center, Vec2 centerUv, const Vec2* rim, const Vec2* rimUv, int count,
                 Color color);

private:
    // How the bars show the scene: at this brightness, with a shadow along the
    // canvas this wide (canvas units) and this opaque at the edge.
    static constexpr float kBeyondCanvasShade = 0.5f;
    static constexpr float kEdgeShadowWidth = 36.0f;
    static constexpr float kEdgeShadowAlpha = 0.5f;

    Renderer& mRenderer;
    const CanvasFit& mFit;
    bool mClipped = false;

    bool coversCanvas(const Vec2 corners[4]) const;
    // Narrows a picture's rectangle and uv to the part its texture holds, in
    // the texture's uv; false when nothing of it is left.
    static bool cropToTexture(const Texture& texture, Vec2& lo, Vec2& hi, Vec2& uvMin, Vec2& uvMax);
    // The parts of a canvas-covering picture that fall in the bars once it is
    // scaled to cover the window, darkened, so the space beside the canvas
    // shows the scene extended and dimmed rather than flat bars.
    void drawBeyondCanvas(const Texture* texture, Color color);
    void drawEdgeShadows();
    // A strip from `edge` (one side, along `along`) outward by `out`, dark at the edge and clear at its far side.
    void drawEdgeShadow(Vec2 edge, Vec2 along, Vec2 out);
};
