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
    };
    std::map<const Texture*, std::string> pictures;
    std::vector<Rect> rects;
    std::vector<std::vector<Vertex>> triangles;

    int width() const override { return 405; }
    int height() const override { return 720; }
    void clear(Color) override {}
    std::shared_ptr<Texture> loadTexture(const std::string& path, int w, int h) override {
        auto t = std::make_shared<Texture>();
        t->width = w;
        t->height = h;
        pictures[t.get()] = path;
        return t;
    }
    bool imageSize(const std::string&, int& w, int& h) override { return (w = 100, h = 50, true); }
    std::vector<TextRequest> texts;
    std::shared_ptr<Texture> renderText(const TextRequest& r) override {
        texts.push_back(r);
        return nullptr;
    }
    void drawTriangles(const Texture*, const Vertex* v, int count, const int*, int) override {
        triangles.emplace_back(v, v + count);
    }
    void drawRect(const Texture* t, Vec2 tl, Vec2 br, Vec2 uv0, Vec2 uv1, Color c) override {
        rects.push_back({tl, br, uv0, uv1, c, t && pictures.count(t) ? pictures[t] : ""});
    }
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
