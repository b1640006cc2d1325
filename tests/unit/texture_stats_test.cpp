#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/backend.h"
#include "platform/render/renderer.h"
#include "screenshot.h"

// What the SDL renderer's textures hold, and opaque pictures drawn without
// blending only where the draw is opaque too.
namespace {
namespace fs = std::filesystem;

class TextureStatsTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("swatter-textures-" + std::to_string(::getpid()));
    std::unique_ptr<Backend> backend = makeBackend();
    Renderer* renderer = nullptr;

    void SetUp() override {
        fs::create_directories(dir);
        Options o;
        o.headless = true;
        o.width = o.height = 100;
        std::string error;
        ASSERT_TRUE(backend->open(o, error)) << error;
        renderer = backend->renderer();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        backend->close();
        fs::remove_all(dir);
    }
    // A 100-unit SVG filled with a colour, with a green corner (so it is no
    // single colour, which would shrink to a few pixels) or, with `hole`, a
    // clear square in its middle (so its clear pixels lie inside, where no
    // cut of clear margins takes them away).
    std::string picture(const std::string& name, const char* fill, bool hole = false) {
        const std::string file = (dir / name).string();
        std::ofstream out(file);
        out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";
        if (hole) out << R"(<path fill-rule="evenodd" d="M0 0H100V100H0Z M40 40V60H60V40Z" fill=")" << fill << "\"/>";
        else out << R"(<rect width="100" height="100" fill=")" << fill << R"("/><rect width="10" height="10" fill="#00ff00"/>)";
        out << "</svg>";
        return file;
    }
    // The red and blue of the pixel at (x, y) of what was drawn.
    std::pair<int, int> redBlue(int x, int y) {
        const std::string png = (dir / "shot.png").string();
        if (!renderer->savePng(png)) return {-1, -1};
        const Screenshot shot(png);
        if (!shot.ok()) return {-1, -1};
        const SDL_Color c = shot.at(x, y);
        return {c.r, c.b};
    }
};

TEST_F(TextureStatsTest, CountsLiveTexturesTheirBytesAndThePeak) {
    const TextureStats before = renderer->textureStats();
    auto opaque = renderer->loadTexture(picture("red.svg", "#ff0000"), 50, 50);
    auto clear = renderer->loadTexture(picture("ring.svg", "#0000ff", true), 40, 40);
    ASSERT_TRUE(opaque && clear);
    TextureStats s = renderer->textureStats();
    EXPECT_EQ(s.count, before.count + 2);
    EXPECT_EQ(s.opaque, before.opaque + 1);
    EXPECT_EQ(s.bytes, before.bytes + (50 * 50 + 40 * 40) * 4);
    opaque.reset();
    s = renderer->textureStats();
    EXPECT_EQ(s.count, before.count + 1);
    EXPECT_EQ(s.opaque, before.opaque);
    EXPECT_EQ(s.bytes, before.bytes + 40 * 40 * 4);
    EXPECT_EQ(s.peakBytes, before.bytes + (50 * 50 + 40 * 40) * 4) << "the peak stays";
    renderer->resetTexturePeak();
    EXPECT_EQ(renderer->textureStats().peakBytes, s.bytes);
}

TEST_F(TextureStatsTest, AnOpaquePictureBlendsWhenDrawnTranslucent) {
    auto red = renderer->loadTexture(picture("red.svg", "#ff0000"), 100, 100);
    ASSERT_NE(red, nullptr);
    const Vec2 uv0{0, 0}, uv1{1, 1};
    // Opaque, half seen, opaque again: the second draw shows the blue below.
    const std::pair<float, bool> draws[] = {{1.0f, false}, {0.5f, true}, {1.0f, false}};
    for (auto [alpha, blended] : draws) {
        renderer->clear({0, 0, 1, 1});
        renderer->drawRect(red.get(), {0, 0}, {100, 100}, uv0, uv1, {1, 1, 1, alpha});
        const auto [r, b] = redBlue(50, 50);
        if (blended) {
            EXPECT_NEAR(r, 128, 3) << "alpha " << alpha;
            EXPECT_NEAR(b, 127, 3) << "alpha " << alpha;
        } else {
            EXPECT_EQ(r, 255) << "alpha " << alpha;
            EXPECT_EQ(b, 0) << "alpha " << alpha;
        }
    }
    // Triangles with translucent corners blend as well.
    const Color half{1, 1, 1, 0.5f};
    const Vertex quad[4] = {{{0, 0}, half, {0, 0}}, {{100, 0}, half, {1, 0}}, {{100, 100}, half, {1, 1}},
                            {{0, 100}, half, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer->clear({0, 0, 1, 1});
    renderer->drawTriangles(red.get(), quad, 4, indices, 6);
    EXPECT_NEAR(redBlue(50, 50).second, 127, 3);
}

TEST_F(TextureStatsTest, AScaledDrawIsFilteredAfterOneTexelForPixel) {
    // 20 texels with a green corner of 2: drawn at its size, then five times as large.
    auto red = renderer->loadTexture(picture("red.svg", "#ff0000"), 20, 20);
    ASSERT_NE(red, nullptr);
    renderer->clear({0, 0, 1, 1});
    renderer->drawRect(red.get(), {0, 0}, {20, 20}, {0, 0}, {1, 1}, {1, 1, 1, 1});
    EXPECT_EQ(redBlue(1, 1).first, 0);
    EXPECT_EQ(redBlue(2, 1).first, 255);
    renderer->clear({0, 0, 1, 1});
    renderer->drawRect(red.get(), {0, 0}, {100, 100}, {0, 0}, {1, 1}, {1, 1, 1, 1});
    // Where green meets red (at 10 pixels), the filtered picture mixes them.
    const int left = redBlue(9, 4).first, right = redBlue(10, 4).first;
    EXPECT_TRUE((left > 30 && left < 225) || (right > 30 && right < 225)) << left << " " << right;
}

TEST_F(TextureStatsTest, APictureWithClearPixelsAlwaysBlends) {
    auto ring = renderer->loadTexture(picture("hole.svg", "#ff0000", true), 100, 100);
    ASSERT_NE(ring, nullptr);
    renderer->clear({0, 0, 1, 1});
    renderer->drawRect(ring.get(), {0, 0}, {100, 100}, {0, 0}, {1, 1}, {1, 1, 1, 1});
    EXPECT_EQ(redBlue(50, 50), std::make_pair(0, 255)) << "the clear hole shows what is below";
    EXPECT_EQ(redBlue(80, 80), std::make_pair(255, 0));
}
}  // namespace
