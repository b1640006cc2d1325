#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/anim/skeleton_animation.h"
#include "platform/render/render_context.h"
#include "platform/object/rect_transform.h"
#include "platform/scene/object_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "probe.h"

namespace {
// A backend that records what it is asked to draw.
class RecordingRenderer final : public Renderer {
public:
    struct Rect {
        Vec2 topLeft, bottomRight, uv0, uv1;
        Color color;
        std::string picture;
        bool clipped = false;  // drawn while clipped to the canvas
    };
    int w = 405, h = 720;
    std::vector<ScreenRect> clips;  // every clip asked for
    bool clipped = false;
    std::map<const Texture*, std::string> pictures;
    std::vector<Rect> rects;
    std::vector<std::vector<Vertex>> triangles;

    int width() const override { return w; }
    int height() const override { return h; }
    void clear(Color) override {}
    Vec2 cropMin{0, 0}, cropMax{1, 1};  // the part of each picture its texture holds
    std::shared_ptr<Texture> loadTexture(const std::string& path, int w, int h) override {
        auto t = std::make_shared<Texture>();
        t->width = w;
        t->height = h;
        t->contentMin = cropMin, t->contentMax = cropMax;
        pictures[t.get()] = path;
        return t;
    }
    bool imageSize(const std::string&, int& w, int& h) override { return (w = 100, h = 50, true); }
    std::vector<TextRequest> texts;
    bool textTextures = false;  // hand back a texture for each text, so drawers keep it
    std::shared_ptr<Texture> renderText(const TextRequest& r) override {
        texts.push_back(r);
        if (!textTextures) return nullptr;
        auto t = std::make_shared<Texture>();
        t->width = r.pixelSize * 4;
        t->height = r.pixelSize;
        return t;
    }
    void drawTriangles(const Texture*, const Vertex* v, int count, const int*, int) override {
        triangles.emplace_back(v, v + count);
    }
    void drawRect(const Texture* t, Vec2 tl, Vec2 br, Vec2 uv0, Vec2 uv1, Color c) override {
        rects.push_back({tl, br, uv0, uv1, c, t && pictures.count(t) ? pictures[t] : "", clipped});
    }
    void clip(const ScreenRect& r) override {
        clips.push_back(r);
        clipped = true;
    }
    void unclip() override { clipped = false; }
    void present() override {}
    bool savePng(const std::string&) override { return false; }
};

class RenderTest : public WorldTest {
protected:
    RecordingRenderer renderer;
    CanvasFit fit = CanvasFit::forWindow(405, 720);  // half a pixel per canvas unit
    Image* image = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        ObjectBuilder b("test");
        image = b.buildOne(jsonOf(R"({"name":"Bar","rect":{"size":[400,100]},
            "components":{"Image":{"color":[1,0,0,0.5]}}})"),
                           nullptr)
                    ->getComponent<Image>();
        image->sprite = Sprite::load("art/ui/white.svg");
    }
    void draw() {
        RenderContext context(renderer, fit);
        renderWorld(world, context);
    }
};

TEST_F(RenderTest, UprightPictureIsOneRectangleAtItsPixels) {
    draw();
    ASSERT_EQ(renderer.rects.size(), 1u);
    const auto& r = renderer.rects[0];
    EXPECT_EQ(r.topLeft, (Vec2{102.5f, 335}));  // 200 x 50 pixels around the centre
    EXPECT_EQ(r.bottomRight, (Vec2{302.5f, 385}));
    EXPECT_EQ(r.uv0, (Vec2{0, 0}));
    EXPECT_EQ(r.uv1, (Vec2{1, 1}));
    EXPECT_EQ(r.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(renderer.triangles.empty());
}

TEST_F(RenderTest, FillsCutTheRectangleAndItsPicture) {
    struct Case {
        const char* method;
        int origin;
        Vec2 tl, br, uv0, uv1;
    } cases[] = {
        {"horizontal", 0, {102.5f, 335}, {152.5f, 385}, {0, 0}, {0.25f, 1}},
        {"horizontal", 1, {252.5f, 335}, {302.5f, 385}, {0.75f, 0}, {1, 1}},
        {"vertical", 0, {102.5f, 372.5f}, {302.5f, 385}, {0, 0.75f}, {1, 1}},
        {"vertical", 1, {102.5f, 335}, {302.5f, 347.5f}, {0, 0}, {1, 0.25f}},
    };
    for (const Case& c : cases) {
        renderer.rects.clear();
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = 0.25f;
        draw();
        ASSERT_EQ(renderer.rects.size(), 1u) << c.method << c.origin;
        const auto& r = renderer.rects[0];
        EXPECT_EQ(r.topLeft, c.tl) << c.method << c.origin;
        EXPECT_EQ(r.bottomRight, c.br) << c.method << c.origin;
        EXPECT_EQ(r.uv0, c.uv0) << c.method << c.origin;
        EXPECT_EQ(r.uv1, c.uv1) << c.method << c.origin;
    }
    image->fillAmount = 0;
    renderer.rects.clear();
    draw();
    EXPECT_TRUE(renderer.rects.empty());
}

// A texture that holds only part of its picture (clear margins cut off) draws
// only over that part, fills included, with the texture's own uv.
TEST_F(RenderTest, ACroppedPictureDrawsOnlyWhereItsContentLies) {
    renderer.cropMin = {0.25f, 0.5f}, renderer.cropMax = {0.75f, 1};
    image->sprite = Sprite::load("art/ui/cropped.svg");
    struct Case {
        float fill;  // horizontal, from the left
        Vec2 tl, br, uv1;
    } cases[] = {
        {1, {152.5f, 360}, {252.5f, 385}, {1, 1}},
        {0.5f, {152.5f, 360}, {202.5f, 385}, {0.5f, 1}},
        {0.2f, {}, {}, {}},  // all of it in the clear margin: nothing drawn
    };
    for (const Case& c : cases) {
        renderer.rects.clear();
        image->fillMethod = "horizontal";
        image->fillAmount = c.fill;
        draw();
        if (c.fill < 0.25f) {
            EXPECT_TRUE(renderer.rects.empty());
            continue;
        }
        ASSERT_EQ(renderer.rects.size(), 1u) << c.fill;
        EXPECT_EQ(renderer.rects[0].topLeft, c.tl) << c.fill;
        EXPECT_EQ(renderer.rects[0].bottomRight, c.br) << c.fill;
        EXPECT_EQ(renderer.rects[0].uv0, (Vec2{0, 0})) << c.fill;
        EXPECT_EQ(renderer.rects[0].uv1, c.uv1) << c.fill;
    }
}

TEST_F(RenderTest, TurnedOrRadialPicturesDrawAsTriangles) {
    image->rect().localEulerAngles = {0, 0, 30};
    draw();
    EXPECT_TRUE(renderer.rects.empty());
    ASSERT_EQ(renderer.triangles.size(), 1u);
    EXPECT_EQ(renderer.triangles[0].size(), 4u);
    image->rect().localEulerAngles = {};
    image->fillMethod = "radial";
    image->fillAmount = 0.5f;
    renderer.triangles.clear();
    draw();
    ASSERT_EQ(renderer.triangles.size(), 1u);
    // The fan ends straight below the centre after half a turn clockwise from the top.
    const Vertex& last = renderer.triangles[0].back();
    EXPECT_NEAR(last.position.x, 202.5f, 1e-3);
    EXPECT_NEAR(last.position.y, 385.0f, 1e-3);
}

TEST_F(RenderTest, HiddenObjectsAndDisabledImagesDrawNothing) {
    image->setEnabled(false);
    draw();
    image->setEnabled(true);
    image->gameObject()->setActive(false);
    draw();
    EXPECT_TRUE(renderer.rects.empty());
    EXPECT_TRUE(renderer.triangles.empty());
}
// ---- Wide and tall windows ----

// A picture over the whole canvas (a scene's background) is drawn on the
// canvas while clipped to it, and in the bars beside it, unclipped, as the
// parts of that picture scaled to cover the window, at half its brightness;
// the end of the canvas lays a shadow along each bar.
TEST_F(RenderTest, ACanvasWidePictureFillsTheBarsDimmed) {
    struct Bar {
        Vec2 topLeft, bottomRight, uv0, uv1;
    };
    struct Case {
        int w, h;
        ScreenRect canvas;
        std::vector<Bar> bars;
    } cases[] = {
        {405, 720, {{0, 0}, {405, 720}}, {}},
        // 405 x 720 canvas from x 437.5, rounded; a cover of 1280 x 2275.6 from y -777.8.
        {1280, 720, {{438, 0}, {843, 720}},
         {{{0, 0}, {438, 720}, {0, 0.341797f}, {0.342188f, 0.658203f}},
          {{843, 0}, {1280, 720}, {0.658594f, 0.341797f}, {1, 0.658203f}}}},
        // 1080 x 1920 canvas from y 240; a cover of 1350 x 2400 from x -135.
        {1080, 2400, {{0, 240}, {1080, 2160}},
         {{{0, 0}, {1080, 240}, {0.1f, 0}, {0.9f, 0.1f}}, {{0, 2160}, {1080, 2400}, {0.1f, 0.9f}, {0.9f, 1}}}},
    };
    image->rect().sizeDelta = {kCanvasWidth, kCanvasHeight};
    for (const Case& c : cases) {
        renderer.w = c.w, renderer.h = c.h;
        renderer.rects.clear();
        renderer.clips.clear();
        fit = CanvasFit::forWindow(c.w, c.h);
        RenderContext context(renderer, fit);
        context.beginCanvas();
        renderWorld(world, context);
        EXPECT_TRUE(renderer.clipped) << c.w << "x" << c.h << ": the canvas clip is back after the bars";
        context.endCanvas();
        EXPECT_FALSE(renderer.clipped);
        ASSERT_EQ(renderer.clips.size(), c.bars.empty() ? 1u : 2u) << c.w << "x" << c.h;
        for (const ScreenRect& clip : renderer.clips) EXPECT_EQ(clip, c.canvas) << c.w << "x" << c.h;
        ASSERT_EQ(renderer.rects.size(), 1 + c.bars.size()) << c.w << "x" << c.h;
        EXPECT_EQ(renderer.triangles.size(), c.bars.size()) << c.w << "x" << c.h << ": a shadow along each bar";
        renderer.triangles.clear();
        EXPECT_TRUE(renderer.rects[0].clipped);
        EXPECT_EQ(renderer.rects[0].topLeft, c.canvas.topLeft) << "on whole pixels, to meet the bars";
        EXPECT_EQ(renderer.rects[0].bottomRight, c.canvas.bottomRight);
        EXPECT_EQ(renderer.rects[0].color, (Color{1, 0, 0, 0.5f}));
        for (size_t i = 0; i < c.bars.size(); ++i) {
            const auto& want = c.bars[i];
            const auto& got = renderer.rects[1 + i];
            const std::string where = std::to_string(c.w) + "x" + std::to_string(c.h) + " bar " + std::to_string(i);
            EXPECT_FALSE(got.clipped) << where;
            EXPECT_EQ(got.topLeft, want.topLeft) << where;
            EXPECT_EQ(got.bottomRight, want.bottomRight) << where;
            EXPECT_NEAR(got.uv0.x, want.uv0.x, 1e-5) << where;
            EXPECT_NEAR(got.uv0.y, want.uv0.y, 1e-5) << where;
            EXPECT_NEAR(got.uv1.x, want.uv1.x, 1e-5) << where;
            EXPECT_NEAR(got.uv1.y, want.uv1.y, 1e-5) << where;
            EXPECT_EQ(got.color, (Color{0.5f, 0, 0, 0.5f})) << where;
            EXPECT_EQ(got.picture, renderer.rects[0].picture) << where << ": the canvas's own texture";
        }
    }
}

// Only a whole, upright picture over exactly the canvas reaches the bars: a
// panel, a moved, turned or mirrored picture, or a part of one stays on the canvas.
TEST_F(RenderTest, OnlyPicturesOverExactlyTheCanvasReachTheBars) {
    struct Case {
        const char* what;
        Vec2 size, pos;
        float degrees, scaleX;
        const char* fill;
        bool reaches;
    } cases[] = {
        {"background", {810, 1440}, {}, 0, 1, "none", true},
        {"panel", {780, 1440}, {}, 0, 1, "none", false},
        {"moved", {810, 1440}, {0, 30}, 0, 1, "none", false},
        {"turned", {810, 1440}, {}, 180, 1, "none", false},
        {"mirrored", {810, 1440}, {}, 0, -1, "none", false},
        {"half filled", {810, 1440}, {}, 0, 1, "horizontal", false},
    };
    renderer.w = 1280;
    fit = CanvasFit::forWindow(1280, 720);
    image->fillAmount = 0.5f;
    for (const Case& c : cases) {
        image->rect().sizeDelta = c.size;
        image->rect().anchoredPosition = c.pos;
        image->rect().localEulerAngles = {0, 0, c.degrees};
        image->rect().localScale = {c.scaleX, 1, 1};
        image->fillMethod = c.fill;
        renderer.rects.clear();
        renderer.triangles.clear();
        draw();
        const auto beside = std::count_if(renderer.rects.begin(), renderer.rects.end(), [](const auto& r) {
            return r.bottomRight.x <= 438 || r.topLeft.x >= 843;
        });
        EXPECT_EQ(beside, c.reaches ? 2 : 0) << c.what;
    }
}

// The bars and the canvas tile the window, at any size: no pixel is shared or left out.
TEST(CanvasFitTest, BarsAndCanvasTileTheWindow) {
    for (const auto& [w, h] : {std::pair{450, 800}, {1280, 720}, {1281, 721}, {1920, 1080}, {1080, 2400}, {1000, 1000},
                               {451, 800}, {1, 1}}) {
        const CanvasFit fit = CanvasFit::forWindow(w, h);
        ScreenRect parts[3];
        const int count = fit.bars(parts) + 1;
        parts[count - 1] = fit.canvasPixels();
        double area = 0;
        for (int i = 0; i < count; ++i) {
            const ScreenRect& r = parts[i];
            EXPECT_EQ(r.topLeft.x, std::round(r.topLeft.x)) << w << "x" << h;
            EXPECT_GE(r.topLeft.x, 0) << w << "x" << h;
            EXPECT_GE(r.topLeft.y, 0) << w << "x" << h;
            EXPECT_LE(r.bottomRight.x, w) << w << "x" << h;
            EXPECT_LE(r.bottomRight.y, h) << w << "x" << h;
            area += (r.bottomRight.x - r.topLeft.x) * (r.bottomRight.y - r.topLeft.y);
        }
        EXPECT_EQ(area, static_cast<double>(w) * h) << w << "x" << h;
        // The cover holds the window and keeps the canvas's shape and centre.
        const ScreenRect cover = fit.cover();
        EXPECT_LE(cover.topLeft.x, 0.001f);
        EXPECT_LE(cover.topLeft.y, 0.001f);
        EXPECT_GE(cover.bottomRight.x, w - 0.001f);
        EXPECT_GE(cover.bottomRight.y, h - 0.001f);
        EXPECT_NEAR((cover.bottomRight.x - cover.topLeft.x) / (cover.bottomRight.y - cover.topLeft.y),
                    kCanvasWidth / kCanvasHeight, 1e-4);
        EXPECT_NEAR(cover.topLeft.x + cover.bottomRight.x, w, 1e-3);
    }
}

// A clip without frames of its own draws those of the clip it names, at its
// own rate; one that names no clip draws nothing.
TEST_F(RenderTest, AClipDrawsTheFramesOfTheClipItNames) {
    image->setEnabled(false);
    ObjectBuilder b("test");
    auto* anim = b.buildOne(jsonOf(R"({"name":"Bug","rect":{"size":[100,100]},"components":{"SkeletonAnimation":{
        "defaultAnimation":"move","animations":[{"name":"move","fps":2,"frames":["art/bugs/bug0.svg","art/bugs/bug0_b.svg"]},
        {"name":"hurt","fps":10,"framesOf":"move","duration":1},{"name":"lost","framesOf":"none"}]}}})"),
                                nullptr)
                     ->getComponent<SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    auto drawn = [&] {
        renderer.rects.clear();
        draw();
        if (renderer.rects.empty()) return std::string("(nothing)");
        const std::string& path = renderer.rects.back().picture;
        return path.substr(path.rfind('/') + 1);
    };
    EXPECT_EQ(drawn(), "bug0.svg");
    ASSERT_TRUE(anim->setAnimation(0, "hurt", true));
    EXPECT_EQ(drawn(), "bug0.svg");
    frame(0.15f);  // past the first frame at 10 a second, still within it at 2
    EXPECT_EQ(drawn(), "bug0_b.svg");
    Log::setQuiet(true);
    ASSERT_TRUE(anim->setAnimation(0, "lost", true));
    EXPECT_EQ(drawn(), "(nothing)");
    Log::setQuiet(false);
}

// A scene waiting for its pictures renders its texts ahead, drawing nothing,
// also those still transparent (an animated label fading in); drawing them
// later renders nothing again.
TEST_F(RenderTest, TextsPreparedAheadAreNotRenderedAgainWhenDrawn) {
    image->setEnabled(false);
    renderer.textTextures = true;
    ObjectBuilder b("test");
    b.buildOne(jsonOf(R"({"name":"Score","rect":{"size":[300,80]},"components":{"Text":{"text":"Score: 0"}}})"), nullptr);
    b.buildOne(jsonOf(R"({"name":"Ready","rect":{"size":[760,220]},"components":{"SkeletonAnimation":{
        "defaultAnimation":"ready","defaultLoop":false,"animations":[{"name":"ready","label":"GET READY!","labelSize":120,
        "keys":[{"t":0,"scale":0.2,"alpha":0},{"t":0.25,"scale":1}]}]}}})"),
               nullptr);
    RenderContext context(renderer, fit);
    prepareWorldTexts(world, context);
    ASSERT_EQ(renderer.texts.size(), 2u);
    EXPECT_TRUE(renderer.rects.empty());
    draw();
    EXPECT_EQ(renderer.rects.size(), 1u);  // the score; the label is still transparent
    frame(0.3f);
    draw();
    EXPECT_EQ(renderer.rects.size(), 3u);
    EXPECT_EQ(renderer.texts.size(), 2u);
}

// A label zooming in (a banner's pop) is rendered at a few steps of its
// size, not at every size it passes, and drawn at its scale all the while;
// once at rest it is rendered at its own size.
TEST_F(RenderTest, AZoomingLabelRendersAtStepsAndCrispAtRest) {
    image->setEnabled(false);
    renderer.textTextures = true;
    ObjectBuilder b("test");
    b.buildOne(jsonOf(R"({"name":"Pop","rect":{"size":[760,220]},"components":{"SkeletonAnimation":{
        "defaultAnimation":"pop","defaultLoop":false,"animations":[{"name":"pop","label":"GREAT!","labelSize":120,
        "keys":[{"t":0,"scale":1},{"t":0.25,"scale":1.6},{"t":2,"scale":1.6}]}]}}})"),
               nullptr);
    std::vector<float> widths;
    for (int i = 0; i < 30; ++i) {  // half a second at 60 frames a second
        renderer.rects.clear();
        draw();
        ASSERT_EQ(renderer.rects.size(), 1u);
        widths.push_back(renderer.rects[0].bottomRight.x - renderer.rects[0].topLeft.x);
        frame();
    }
    EXPECT_LE(renderer.texts.size(), 6u) << "a render per quarter octave, not per frame";
    EXPECT_NEAR(widths.back() / widths.front(), 1.6f, 0.02f);
    for (size_t i = 1; i < widths.size(); ++i) EXPECT_GE(widths[i], widths[i - 1] - 0.5f) << "frame " << i;
    EXPECT_EQ(renderer.texts.back().pixelSize, 96) << "at rest: 120 units at half a pixel each, times 1.6";
}

// A label's texture costs tens of kilobytes a character: very long text is cut
// (said once, never mid-character), and a font outside the assets is not read.
TEST_F(RenderTest, VeryLongLabelsAreCutAndForeignFontsRefused) {
    Log::setQuiet(true);
    Log::drain();
    Text* label = world.createObject("Label")->addComponent<Text>();
    label->richText = false;
    label->text = "\xc3\xa9" + std::string(1000000, 'a');  // starts with a two-byte character
    draw();
    draw();
    ASSERT_EQ(renderer.texts.size(), 2u);
    const std::string& drawn = renderer.texts[0].spans.at(0).text;
    EXPECT_LE(drawn.size(), TextDrawer::kMaxChars);
    EXPECT_GE(drawn.size(), TextDrawer::kMaxChars - 3);
    EXPECT_EQ(drawn.substr(0, 2), "\xc3\xa9");
    auto lines = Log::drain();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("cut to") != l.npos; }), 1);

    label->font = "../../../etc/passwd";
    renderer.texts.clear();
    draw();
    EXPECT_TRUE(renderer.texts.empty());
    lines = Log::drain();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("outside the assets") != l.npos; }));
    Log::setQuiet(false);
}
}  // namespace
