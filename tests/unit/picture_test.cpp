#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <fstream>
#include <set>
#include <tuple>
#include <unistd.h>

#include "platform/anim/skeleton_animation.h"
#include "platform/assets.h"
#include "platform/object/describe.h"
#include "platform/object/rect_transform.h"
#include "platform/render/render_context.h"
#include "platform/scene/object_builder.h"
#include "platform/scene/picture_preparer.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "probe.h"

// A component that clones templates, as marks and bugs are cloned in play.
class Spawner : public Component {
    COMPONENT(Spawner)
public:
    Prefab mMark;
    std::map<int, Prefab> arrGOI;
};
REGISTER_COMPONENT(Spawner);

void Spawner::describe(Describer<Spawner>& d) { DESCRIBE_FIELDS(d, mMark, arrGOI); }

// Content of another mode, as the lanes outside lane play: not prepared
// ahead, and (mLeaves) left out of its scene once it starts.
class OtherMode : public Component {
    COMPONENT(OtherMode)
public:
    bool mLeaves = true;
    bool preparedAhead() const override { return false; }
    void start() override {
        if (mLeaves) PicturePreparer::main().leaveOut(gameObject());
    }
};
REGISTER_COMPONENT(OtherMode);

void OtherMode::describe(Describer<OtherMode>& d) { DESCRIBE_FIELDS(d, mLeaves); }

namespace {
namespace fs = std::filesystem;
using Load = std::tuple<std::string, int, int>;  // picture file name, pixel width, height

// A backend that only notes which pictures it rasterizes, at what size.
class LoadRecorder final : public Renderer {
public:
    std::vector<Load> loads;
    int w = 405, h = 720;
    bool apart = false;  // decodes on the preparer's thread, as the desktop backend does
    mutable std::mutex decodedMutex;
    mutable std::vector<Load> decoded;

    bool decodesApart() const override { return apart; }
    bool decodePicture(const std::string& file, int width, int height, PictureImage& out, std::string&) const override {
        std::lock_guard<std::mutex> lock(decodedMutex);
        decoded.emplace_back(fs::path(file).filename().string(), width, height);
        out.width = width, out.height = height;
        out.pixels.assign(static_cast<size_t>(width) * height, 0xff336699);
        return true;
    }
    std::shared_ptr<Texture> makeTexture(const PictureImage& image) override {
        auto t = std::make_shared<Texture>();
        t->width = image.width, t->height = image.height;
        return t;
    }
    std::vector<Load> decodedSoFar() const {
        std::lock_guard<std::mutex> lock(decodedMutex);
        return decoded;
    }

    int width() const override { return w; }
    int height() const override { return h; }
    void clear(Color) override {}
    std::shared_ptr<Texture> loadTexture(const std::string& file, int width, int height) override {
        loads.emplace_back(fs::path(file).filename().string(), width, height);
        auto t = std::make_shared<Texture>();
        t->width = width, t->height = height;
        return t;
    }
    bool imageSize(const std::string&, int& width, int& height) override { return (width = 100, height = 50, true); }
    std::shared_ptr<Texture> renderText(const TextRequest&) override { return nullptr; }
    void drawTriangles(const Texture*, const Vertex*, int, const int*, int) override {}
    void drawRect(const Texture*, Vec2, Vec2, Vec2, Vec2, Color) override {}
    void clip(const ScreenRect&) override {}
    void unclip() override {}
    void present() override {}
    bool savePng(const std::string&) override { return false; }
};

// A small assets folder of its own: empty picture files are enough, the
// recorder never reads them.
class PictureTest : public WorldTest {
protected:
    LoadRecorder renderer;
    std::string oldRoot;
    fs::path dir;

    void SetUp() override {
        WorldTest::SetUp();
        oldRoot = Assets::root();
        dir = fs::temp_directory_path() / ("swatter-pictures-" + std::to_string(::getpid()));
        fs::create_directories(dir / "art");
        for (const char* name : {"bg", "panel", "logo", "mark", "a", "b", "c", "bug"}) std::ofstream(dir / "art" / (std::string(name) + ".svg"));
        write("templates/fx/Mark.json", R"({"name":"Mark","rect":{"size":[200,200]},
            "components":{"Image":{"sprite":"art/mark.svg"},"Probe":{"mTag":"mark"}}})");
        write("templates/P/Bug.json", R"({"name":"Bug","rect":{"size":[160,160]},
            "components":{"SkeletonAnimation":{"defaultAnimation":"move","animations":[{"name":"move","frames":["art/bug.svg"]}]}}})");
        write("scenes/Ahead.json", R"({"objects":[
            {"name":"Bg","rect":{"stretch":true},"components":{"Image":{"sprite":"art/bg.svg"}}},
            {"name":"Spawner","components":{"Spawner":{"mMark":"fx/Mark"}}}]})");
        Assets::setRoot(dir.string());
    }
    void TearDown() override {
        Sprite::setLoader(nullptr);
        PicturePreparer::main().clear();
        Assets::setRoot(oldRoot);
        fs::remove_all(dir);
    }
    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << text;
    }
    CanvasFit fit() const { return CanvasFit::forWindow(renderer.w, renderer.h); }
    // Runs the preparer as the engine does before drawing, frame by frame, until it is done.
    void prepareAll() {
        PicturePreparer& p = PicturePreparer::main();
        for (int i = 0; i < 2000 && !p.idle(); ++i) {
            p.run(renderer, fit(), 1.0);
            if (renderer.apart) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    size_t held(const std::string& path) const {
        const auto all = Sprite::heldTextures();
        return std::count_if(all.begin(), all.end(), [&](const Sprite::Held& h) { return h.path == path; });
    }
    void draw() {
        const CanvasFit f = fit();
        RenderContext context(renderer, f);
        renderWorld(world, context);
    }
    bool loaded(const Load& l) const { return std::find(renderer.loads.begin(), renderer.loads.end(), l) != renderer.loads.end(); }
};

// The one property that matters: once prepared, drawing rasterizes nothing,
// whatever the pictures' sizes, aspect, visibility or animated scale.
TEST_F(PictureTest, DrawingAfterPreparingRasterizesNothing) {
    ObjectBuilder b("test");
    b.buildMany(jsonOf(R"([
        {"name":"Bg","rect":{"stretch":true},"components":{"Image":{"sprite":"art/bg.svg"}}},
        {"name":"Logo","rect":{"size":[300,300]},"components":{"Image":{"sprite":"art/logo.svg","preserveAspect":true}}},
        {"name":"Panel","active":false,"rect":{"size":[500,400]},"components":{"Image":{"sprite":"art/panel.svg"}}},
        {"name":"Boom","rect":{"size":[100,100]},"components":{"SkeletonAnimation":{"defaultAnimation":"boom","defaultLoop":false,
          "animations":[{"name":"boom","fps":4,"frameLoop":false,"frames":["art/a.svg","art/b.svg","art/c.svg"],
            "keys":[{"t":0,"scale":0.5},{"t":0.25,"scale":2},{"t":1,"scale":4}]}]}}}])"),
                nullptr);
    PicturePreparer::main().sceneLoaded("Test");
    prepareAll();
    EXPECT_FALSE(loaded({"panel.svg", 260, 130})) << "hidden objects wait until they are drawn";
    renderer.loads.clear();
    world.find("Panel", true)->setActive(true);
    for (int i = 0; i < 70; ++i) {
        frame();
        draw();
    }
    EXPECT_EQ(renderer.loads, std::vector<Load>{Load("panel.svg", 260, 130)}) << "only the panel, once";
}

// Each animation frame is prepared at the raster scales of the poses it is
// shown in, not at every scale of its clip: at scale 1 the picture's own
// 100 x 50 at the window's half a pixel a unit, twice that at 2, four times at 4.
TEST_F(PictureTest, AnimationFramesArePreparedAtTheScalesTheyAreShownAt) {
    ObjectBuilder b("test");
    b.buildOne(jsonOf(R"({"name":"Boom","rect":{"size":[100,100]},"components":{"SkeletonAnimation":{
        "animations":[{"name":"boom","fps":4,"frameLoop":false,"frames":["art/a.svg","art/b.svg","art/c.svg"],
          "keys":[{"t":0,"scale":0.5},{"t":0.25,"scale":2},{"t":1,"scale":4}]}]}}})"),
               nullptr);
    PicturePreparer::main().sceneLoaded("Test");
    prepareAll();
    const std::set<Load> got(renderer.loads.begin(), renderer.loads.end());
    const std::set<Load> want{{"a.svg", 50, 25}, {"a.svg", 100, 50}, {"b.svg", 100, 50}, {"c.svg", 100, 50}, {"c.svg", 200, 100}};
    EXPECT_EQ(got, want);
}

TEST_F(PictureTest, RasterScalesLeaveSlackThenDouble) {
    const float cases[][2] = {{0.3f, 1}, {1, 1}, {1.5f, 1}, {1.6f, 2}, {3, 2}, {3.1f, 4}, {6, 4}, {7, 8}};
    for (const auto& c : cases) EXPECT_EQ(RenderContext::rasterScale(c[0]), c[1]) << c[0];
}

// Templates that components hold are cloned hidden to be measured: no
// lifecycle runs, the clone is gone after the frame, and its pictures stay
// prepared after unused assets are released, until the next scene's are.
TEST_F(PictureTest, TemplatesHeldByComponentsArePreparedAndKept) {
    ObjectBuilder b("test");
    GameObject* go = b.buildOne(jsonOf(R"({"name":"Level","rect":{"stretch":true},
        "components":{"Spawner":{"mMark":"fx/Mark","arrGOI":{"3":"P/Bug"}}}})"),
                                nullptr);
    PicturePreparer::main().sceneLoaded("Test");
    prepareAll();
    EXPECT_TRUE(loaded({"mark.svg", 100, 50}));
    EXPECT_TRUE(loaded({"bug.svg", 81, 41}));
    frame();
    EXPECT_TRUE(probeEvents().empty()) << probeEvents().front();
    EXPECT_EQ(world.find("(pictures)", true), nullptr);

    Resources::unloadUnusedAssets();
    renderer.loads.clear();
    Resources::instantiate(go->getComponent<Spawner>()->mMark, go);
    Resources::instantiate(go->getComponent<Spawner>()->arrGOI[3], go);
    draw();
    EXPECT_TRUE(renderer.loads.empty());

    world.destroy(go);
    frame();
    PicturePreparer::main().sceneLoaded("Next");
    prepareAll();
    Resources::unloadUnusedAssets();
    renderer.loads.clear();
    Resources::instantiate(Resources::load("fx/Mark"), nullptr);
    draw();
    EXPECT_EQ(renderer.loads.size(), 1u) << "let go with the scene that held it";
}

// A scene named ahead is prepared from its file, what it shows when it
// opens, and held until it is loaded; its templates follow once it is.
TEST_F(PictureTest, ASceneNamedAheadIsReadyWhenItLoads) {
    PicturePreparer::main().prepareScene("Ahead");
    prepareAll();
    EXPECT_EQ(renderer.loads, std::vector<Load>{Load("bg.svg", 418, 209)});
    Resources::unloadUnusedAssets();
    renderer.loads.clear();
    ASSERT_TRUE(SceneManager::loadNow("Ahead"));
    prepareAll();
    EXPECT_EQ(renderer.loads, std::vector<Load>{Load("mark.svg", 100, 50)});
    renderer.loads.clear();
    Resources::unloadUnusedAssets();  // as the playing scene does when it opens
    Resources::instantiate(world.find("Spawner")->getComponent<Spawner>()->mMark, nullptr);
    draw();
    EXPECT_TRUE(renderer.loads.empty());
}

// A scene is drawn, so listed, before its objects start: what they will
// leave out is not rasterized meanwhile; what stays is, once they have started.
TEST_F(PictureTest, WhatAStartingSceneLeavesOutIsNotRasterized) {
    for (const bool leaves : {true, false}) {
        const std::string lanes = leaves ? "a.svg" : "b.svg";
        write("scenes/Modes.json", R"({"objects":[
            {"name":"Bg","rect":{"stretch":true},"components":{"Image":{"sprite":"art/bg.svg"}}},
            {"name":"Lanes","rect":{"stretch":true},"components":{"Image":{"sprite":"art/)" + lanes + R"("},
             "OtherMode":{"mLeaves":)" + (leaves ? "true" : "false") + "}}}]}");
        ASSERT_TRUE(SceneManager::loadNow("Modes"));
        PicturePreparer::main().run(renderer, fit(), 1.0);  // the frame that loaded it draws
        EXPECT_TRUE(loaded(Load("bg.svg", 418, 209))) << lanes;
        EXPECT_FALSE(loaded(Load(lanes, 418, 209))) << lanes;
        world.runStarts();
        prepareAll();
        EXPECT_EQ(loaded(Load(lanes, 418, 209)), !leaves) << lanes;
    }
}

// A window resized to twice the size is prepared again at twice the pixels,
// once it has kept its size for a few frames.
TEST_F(PictureTest, AResizedWindowIsPreparedAgainOnceItSettles) {
    ObjectBuilder b("test");
    b.buildOne(jsonOf(R"({"name":"Logo","rect":{"size":[300,300]},"components":{"Image":{"sprite":"art/logo.svg"}}})"), nullptr);
    PicturePreparer::main().sceneLoaded("Test");
    prepareAll();
    EXPECT_TRUE(loaded({"logo.svg", 155, 78}));
    renderer.w *= 2, renderer.h *= 2;
    renderer.loads.clear();
    PicturePreparer& p = PicturePreparer::main();
    for (int i = 0; i < 5; ++i) p.run(renderer, fit(), 1.0);
    EXPECT_TRUE(renderer.loads.empty()) << "still settling";
    for (int i = 0; i < 10; ++i) p.run(renderer, fit(), 1.0);
    EXPECT_TRUE(loaded({"logo.svg", 309, 155}));
}

// A picture keeps a few sizes; the one drawn most recently stays when a new one comes.
TEST_F(PictureTest, APictureKeepsTheSizesDrawnMostRecently) {
    Sprite s = Sprite::load("art/logo.svg");
    s.texture(renderer, 16, 16);
    for (int size : {32, 48, 64}) s.texture(renderer, size, size);
    s.texture(renderer, 16, 16);
    s.texture(renderer, 80, 80);
    EXPECT_TRUE(s.hasTexture(renderer, 16, 16));
    EXPECT_FALSE(s.hasTexture(renderer, 32, 32));
}
// Drawn at any size of a bucket (a sixteenth of an octave, rounded up), a
// picture is rasterized once, in its own shape (100 x 50 here).
TEST_F(PictureTest, OneTexturePerPictureAndSizeBucket) {
    Sprite::setPixelsPerUnit(1);
    const Sprite s = Sprite::load("art/logo.svg");
    for (int size : {106, 107, 108}) s.texture(renderer, size, size / 2);
    EXPECT_EQ(renderer.loads, std::vector<Load>{Load("logo.svg", 110, 55)}) << "2^(2/16) of its size";
    s.texture(renderer, 100, 50);
    s.texture(renderer, 101, 51);  // up to a pixel more: the same bucket
    s.texture(renderer, 100, 60);  // stretched a little: the larger scale
    s.texture(renderer, 120, 60);
    const std::vector<Load> want{{"logo.svg", 110, 55}, {"logo.svg", 100, 50}, {"logo.svg", 119, 60}, {"logo.svg", 125, 63}};
    EXPECT_EQ(renderer.loads, want);
    EXPECT_EQ(held("art/logo.svg"), 4u);
}

// A scene's pictures go with it: once the next scene is listed, what it
// neither shows nor holds is let go, textures and pictures alike.
TEST_F(PictureTest, AScenesPicturesAreReleasedWhenItGoes) {
    write("scenes/First.json", R"({"objects":[
        {"name":"Bg","rect":{"stretch":true},"components":{"Image":{"sprite":"art/bg.svg"}}},
        {"name":"Logo","rect":{"size":[300,300]},"components":{"Image":{"sprite":"art/logo.svg"}}}]})");
    write("scenes/Second.json", R"({"objects":[
        {"name":"Logo","rect":{"size":[300,300]},"components":{"Image":{"sprite":"art/logo.svg"}}},
        {"name":"Bug","rect":{"size":[100,100]},"components":{"Image":{"sprite":"art/bug.svg"}}}]})");
    ASSERT_TRUE(SceneManager::loadNow("First"));
    prepareAll();
    draw();
    EXPECT_EQ(held("art/bg.svg"), 1u);
    ASSERT_TRUE(SceneManager::loadNow("Second"));
    prepareAll();
    EXPECT_EQ(held("art/bg.svg"), 0u) << "the first scene's background went with it";
    EXPECT_EQ(held("art/logo.svg"), 1u) << "a picture both show stays";
    EXPECT_EQ(held("art/bug.svg"), 1u);
}

// In a window pictures are decoded on the preparer's thread; a hidden
// object's wait until it is first drawn, which draws nothing until they are
// ready, instead of stalling the frame.
TEST_F(PictureTest, InAWindowPicturesDecodeApartAndHiddenOnesWhenFirstDrawn) {
    renderer.apart = true;
    Sprite::setLoader(&PicturePreparer::main());
    write("scenes/Dialog.json", R"({"objects":[
        {"name":"Bg","rect":{"stretch":true},"components":{"Image":{"sprite":"art/bg.svg"}}},
        {"name":"Panel","active":false,"rect":{"size":[500,400]},"components":{"Image":{"sprite":"art/panel.svg"}}}]})");
    ASSERT_TRUE(SceneManager::loadNow("Dialog"));
    prepareAll();
    EXPECT_EQ(renderer.decodedSoFar(), std::vector<Load>{Load("bg.svg", 418, 209)});
    EXPECT_TRUE(renderer.loads.empty()) << "nothing loaded where drawing is";
    const Sprite panel = world.find("Panel", true)->getComponent<Image>()->sprite;
    world.find("Panel", true)->setActive(true);
    draw();
    EXPECT_FALSE(panel.hasTexture(renderer, 250, 200)) << "asked for, not waited for";
    prepareAll();
    EXPECT_TRUE(panel.hasTexture(renderer, 250, 200));
    EXPECT_EQ(renderer.decodedSoFar().size(), 2u);
    EXPECT_TRUE(renderer.loads.empty());
}
}  // namespace

