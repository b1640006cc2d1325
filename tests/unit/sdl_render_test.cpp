#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/app/backend.h"
#include "platform/assets.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_scaled_copies.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/render/picture_file.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "screenshot.h"

namespace {
// The SDL backend opened headless (its renderer draws into a surface), at the
// options' size unless one is given; null renderer when it would not open.
std::unique_ptr<Backend> openHeadless(int width = 0, int height = 0) {
    std::unique_ptr<Backend> backend = makeBackend();
    Options o;
    o.headless = true;
    if (width > 0) o.width = width, o.height = height;
    std::string error;
    EXPECT_TRUE(backend->open(o, error)) << error;
    return backend;
}

// A font that does not open is said once, however many sizes ask for it.
TEST(SdlRenderTest, AFontThatWillNotOpenIsLoggedOnce) {
    std::unique_ptr<Backend> backend = openHeadless();
    Renderer* renderer = backend->renderer();
    ASSERT_NE(renderer, nullptr);
    Log::setQuiet(true);
    Log::drain();
    for (int size : {12, 24, 36, 48}) {
        TextRequest r;
        r.fontFile = "/nonexistent/font.ttf";
        r.spans = {{"Swatter", {1, 1, 1, 1}}};
        r.pixelSize = size;
        r.outlinePixels = size / 12;
        EXPECT_EQ(renderer->renderText(r), nullptr);
    }
    const auto lines = Log::drain();
    Log::setQuiet(false);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("font") != l.npos; }), 1);
    backend->close();
}
// A text zooming through many large sizes, outlined, renders at each (fonts
// of large sizes are closed as newer ones open, never the one in use), and
// sizes met before render alike again.
TEST(SdlRenderTest, AZoomingOutlinedTextRendersAtEverySize) {
    std::unique_ptr<Backend> backend = openHeadless();
    Renderer* renderer = backend->renderer();
    ASSERT_NE(renderer, nullptr);
    auto width = [&](int size) {
        TextRequest r;
        r.fontFile = Assets::path("fonts/game.ttf");
        r.spans = {{"GET READY!", {1, 0.84f, 0.2f, 1}}};
        r.pixelSize = size;
        r.outlinePixels = size / 20;
        auto t = renderer->renderText(r);
        return t ? t->width : 0;
    };
    const int first = width(160);
    ASSERT_GT(first, 0);
    int last = first;
    for (int size = 163; size <= 250; size += 3) {
        const int w = width(size);
        EXPECT_GT(w, last) << size;
        last = w;
    }
    EXPECT_EQ(width(160), first);
    EXPECT_GT(width(40), 0);
    backend->close();
}

// A colour's name, for the pure colours the tests below draw: "red",
// "green", "blue", "white", "black" or "other".
std::string colourName(SDL_Color c) {
    auto level = [](Uint8 v, int bit) { return v > 200 ? bit : v < 50 ? 0 : 8; };
    switch (level(c.r, 4) | level(c.g, 2) | level(c.b, 1)) {
        case 4: return "red";
        case 2: return "green";
        case 1: return "blue";
        case 7: return "white";
        case 0: return "black";
        default: return "other";
    }
}

// The headless renderer at 200 x 200 and a 100 x 100 picture, red on its left half, blue on its right.
class TurnedPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                           << R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/>)"
                           << R"(<rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)";
        backend = openHeadless(200, 200);
        renderer = backend->renderer();
        ASSERT_NE(renderer, nullptr);
        texture = renderer->loadTexture(svg, 100, 100);
        ASSERT_NE(texture, nullptr);
    }
    void TearDown() override {
        texture.reset();
        backend->close();
        std::filesystem::remove_all(dir);
    }
    // The colour names of what has been drawn, at each point asked for.
    std::vector<std::string> coloursAt(std::initializer_list<std::pair<int, int>> points) {
        const std::string png = (dir / "shot.png").string();
        EXPECT_TRUE(renderer->savePng(png));
        const Screenshot shot(png);
        std::vector<std::string> names;
        for (const auto& [x, y] : points) names.push_back(shot.ok() ? colourName(shot.at(x, y)) : "none");
        return names;
    }
    void drawQuad(const Vertex (&quad)[4]) {
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer->drawTriangles(texture.get(), quad, 4, indices, 6);
    }

    const std::filesystem::path dir = makeDir();
    const std::string svg = (dir / "halves.svg").string();
    std::unique_ptr<Backend> backend;
    Renderer* renderer = nullptr;
    std::shared_ptr<Texture> texture;

private:
    static std::filesystem::path makeDir() {
        static int count = 0;
        auto d = std::filesystem::temp_directory_path() /
                 ("swatter_turned_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        std::filesystem::create_directories(d);
        return d;
    }
};

// A picture turned a quarter lies square on the screen; it still shows turned
// (the software renderer once copied such quads as unturned rectangles).
TEST_F(TurnedPictureTest, APictureTurnedAQuarterShowsTurned) {
    // Screen square 50..150 with the picture's u running up the screen: its
    // left half (red) at the bottom, its right half (blue) at the top.
    const Color white{1, 1, 1, 1};
    renderer->clear({0, 0, 0, 1});
    drawQuad({{{150, 150}, white, {0, 1}}, {{150, 50}, white, {1, 1}}, {{50, 50}, white, {1, 0}}, {{50, 150}, white, {0, 0}}});
    const auto colours = coloursAt({{75, 125}, {125, 125}, {75, 75}, {125, 75}});
    EXPECT_EQ(colours[0], "red");
    EXPECT_EQ(colours[1], "red");
    EXPECT_EQ(colours[2], "blue");
    EXPECT_EQ(colours[3], "blue");
}

// A turned picture lands between what was drawn before it and after it,
// within the clip, however the renderer draws it.
TEST_F(TurnedPictureTest, ATurnedPictureKeepsItsPlaceAmongOtherDraws) {
    const Color white{1, 1, 1, 1};
    renderer->clear({0, 0, 0, 1});
    renderer->drawRect(nullptr, {0, 0}, {200, 200}, {0, 0}, {1, 1}, {0, 1, 0, 1});  // green under all
    renderer->clip({{0, 0}, {200, 160}});
    // Turned an eighth about (100, 100), reaching 100 * sqrt(2) / 2 each way.
    const float r = 70.71f;
    drawQuad({{{100 - r, 100}, white, {0, 0}}, {{100, 100 - r}, white, {1, 0}}, {{100 + r, 100}, white, {1, 1}},
              {{100, 100 + r}, white, {0, 1}}});
    renderer->unclip();
    renderer->drawRect(nullptr, {95, 95}, {105, 105}, {0, 0}, {1, 1}, {1, 1, 1, 1});  // white over it
    const auto colours = coloursAt({{100, 100}, {70, 110}, {130, 90}, {100, 165}, {10, 10}});
    EXPECT_EQ(colours[0], "white") << "drawn after";
    EXPECT_EQ(colours[1], "red") << "the picture's left half, down the left";
    EXPECT_EQ(colours[2], "blue") << "its right half, up the right";
    EXPECT_EQ(colours[3], "green") << "clipped away";
    EXPECT_EQ(colours[4], "green") << "outside the picture";
}

// A large picture drawn the same way in two frames in a row is scaled once
// into a copy, drawn from then on; a draw that changes every frame (a fade)
// never makes one, and a copy that a frame leaves out goes.
TEST(SdlRenderTest, SteadyLargeDrawsAreScaledOnceIntoACopy) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(screen, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 40, 30);
    ASSERT_NE(picture, nullptr);
    {
        SdlScaledCopies copies(renderer);
        const SdlScaledCopies::Draw steady{1, {0, 0, 40, 30}, 400, 300, {128, 128, 128, 255}};
        SdlScaledCopies::Draw fading = steady;
        fading.texture = 2;
        std::vector<bool> steadyCopied, fadingCopied;
        for (int frame = 0; frame < 4; ++frame) {
            copies.nextFrame();
            fading.color.a = static_cast<Uint8>(250 - 50 * frame);
            steadyCopied.push_back(copies.copyFor(steady, picture) != nullptr);
            fadingCopied.push_back(copies.copyFor(fading, picture) != nullptr);
        }
        EXPECT_EQ(steadyCopied, (std::vector<bool>{false, true, true, true}));
        EXPECT_EQ(fadingCopied, (std::vector<bool>{false, false, false, false}));
        copies.nextFrame();
        EXPECT_EQ(copies.count(), 2) << "the steady copy and the last fade step, drawn in the last frame";
        copies.nextFrame();
        EXPECT_EQ(copies.count(), 0);
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

// ---- What an asset may cost ----

namespace fs = std::filesystem;

// A folder of tiny picture files made by the test: PNG headers that declare
// a size, SVGs, and files past the size limit made sparse, costing no disk.
class AssetLimitTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("swatter_limits_" + std::to_string(::getpid()));
    std::string oldRoot = Assets::root();

    void SetUp() override {
        fs::create_directories(dir / "art");
        Log::setQuiet(true);
        Log::drain();
    }
    void TearDown() override {
        Assets::setRoot(oldRoot);
        Log::setQuiet(false);
        fs::remove_all(dir);
    }
    std::string write(const std::string& name, const std::string& bytes, std::uintmax_t sparseSize = 0) {
        const fs::path file = dir / "art" / name;
        std::ofstream(file, std::ios::binary) << bytes;
        if (sparseSize) fs::resize_file(file, sparseSize);
        return file.string();
    }
    // The signature and IHDR chunk of a PNG of this size, and nothing after.
    static std::string pngHeader(uint32_t width, uint32_t height) {
        std::string h("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (uint32_t v : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) h += static_cast<char>((v >> shift) & 0xff);
        return h + std::string("\x08\x06\0\0\0", 5);
    }
    static std::string svg(const std::string& attributes) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes +
               "><rect width=\"10\" height=\"10\" fill=\"#f00\"/></svg>";
    }
    static constexpr std::uintmax_t kOverLimit = Assets::kMaxFileBytes + 1;
    // The log lines since the last call that hold this text.
    static int linesWith(const std::string& part) {
        const std::vector<std::string> lines = Log::drain();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
    }
};

TEST_F(AssetLimitTest, PictureFilesDeclareTheirSizeOrSayWhyNot) {
    struct Case {
        const char* name;
        std::string bytes;
        std::uintmax_t sparse;
        int width, height;  // 0: refused
        const char* why;
    };
    const Case cases[] = {
        {"small.png", pngHeader(20, 10), 0, 20, 10, ""},
        {"edge.png", pngHeader(4096, 4096), 0, 4096, 4096, ""},
        {"huge.png", pngHeader(16000, 16000), 0, 0, 0, "declares 16000 x 16000 pixels, more than 4096 on a side"},
        {"tall.png", pngHeader(100, 4097), 0, 0, 0, "more than 4096 on a side"},
        {"gif.png", "GIF89a\x01\0\x01\0", 0, 0, 0, "neither a PNG nor an SVG"},
        {"px.svg", svg(R"(width="160" height="96" viewBox="0 0 160 96")"), 0, 160, 96, ""},
        {"units.svg", svg(R"(width="2in" height="36pt")"), 0, 192, 48, ""},
        {"fraction.svg", svg(R"(width="10.2px" height="3")"), 0, 11, 3, ""},
        {"box.svg", svg(R"(viewBox="0 0 300,150")"), 0, 300, 150, ""},
        {"percent.svg", svg(R"(width="100%" height="100%" viewBox="-5 -5 40 20")"), 0, 40, 20, ""},
        {"preamble.svg",
         "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n<!DOCTYPE svg [ <!ENTITY a \"b>\"> ]>\n" +
             svg(R"(data-x="width=9" width="64" height="32")"),
         0, 64, 32, ""},
        {"huge.svg", svg(R"(width="100000" height="100000")"), 0, 0, 0, "declares 100000 x 100000 pixels"},
        {"unsized.svg", svg(""), 0, 0, 0, "declares no size"},
        {"page.svg", "<html><svg width=\"10\" height=\"10\"/></html>", 0, 0, 0, "no <svg> element"},
        {"big.svg", svg(R"(width="10" height="10")"), kOverLimit, 0, 0, "bytes, more than the 16 MB"},
    };
    for (const Case& c : cases) {
        PictureFile picture;
        std::string why;
        const bool ok = readPictureFile(write(c.name, c.bytes, c.sparse), picture, why);
        EXPECT_EQ(ok, c.width > 0) << c.name << ": " << why;
        if (ok) EXPECT_EQ(std::make_pair(picture.width, picture.height), std::make_pair(c.width, c.height)) << c.name;
        else EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
    PictureFile picture;
    std::string why;
    EXPECT_FALSE(readPictureFile((dir / "art" / "absent.svg").string(), picture, why));
    EXPECT_EQ(why, "no such file");
}

// Through the renderer the game draws with: what costs too much is never
// decoded, is said once, and is drawn as missing from then on.
TEST_F(AssetLimitTest, TheRendererRefusesPicturesBeyondTheLimitsBeforeDecoding) {
    write("huge.png", pngHeader(16000, 16000) + std::string(1 << 20, '\0'));
    write("huge.svg", svg(R"(width="100000" height="100000")"));
    write("big.svg", svg(R"(width="10" height="10")"), kOverLimit);
    const std::string fine = write("fine.svg", svg(R"(width="200" height="100")"));
    Assets::setRoot(dir.string());
    std::unique_ptr<Backend> backend = makeBackend();
    Options o;
    o.headless = true;
    std::string error;
    ASSERT_TRUE(backend->open(o, error)) << error;
    Renderer& renderer = *backend->renderer();
    for (const char* name : {"huge.png", "huge.svg", "big.svg"}) {
        const Sprite picture = Sprite::load(std::string("art/") + name);
        int w = 0, h = 0;
        EXPECT_FALSE(picture.naturalSize(renderer, w, h)) << name;
        for (int side : {64, 128, 256}) EXPECT_EQ(picture.texture(renderer, side, side), nullptr) << name;
        EXPECT_EQ(linesWith(name), 1) << name << ": said once";
    }
    // A picture within the limits: its declared size unrasterized, and
    // rasterized at no more than the limit however large it is drawn.
    const Sprite picture = Sprite::load("art/fine.svg");
    int w = 0, h = 0;
    ASSERT_TRUE(picture.naturalSize(renderer, w, h));
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(200, 100));
    const Sprite::Raster raster = picture.rasterFor(renderer, 9000, 4500);
    EXPECT_EQ(std::make_pair(raster.width, raster.height), std::make_pair(kMaxPictureSide, kMaxPictureSide / 2));
    EXPECT_NE(picture.texture(renderer, 9000, 4500), nullptr);
    EXPECT_EQ(renderer.loadTexture(fine, 5000, 2500), nullptr) << "the backend refuses such a request itself";
    EXPECT_EQ(linesWith("asked for at 5000 x 2500 pixels, more than 4096 on a side"), 1);
    backend->close();
}

// Scenes, templates, the font and sounds have the same file limit as pictures.
TEST_F(AssetLimitTest, DataFilesPastTheLimitAreRefusedUnread) {
    write("big.json", "{\"objects\": []}", kOverLimit);
    Assets::setRoot(dir.string());
    Json json;
    std::string error;
    EXPECT_FALSE(Assets::readJson("art/big.json", json, error));
    EXPECT_NE(error.find("art/big.json: 16777217 bytes, more than the 16 MB"), std::string::npos) << error;
    std::unique_ptr<Backend> backend = makeBackend();
    Options o;
    o.headless = true;
    ASSERT_TRUE(backend->open(o, error)) << error;
    TextRequest text;
    text.fontFile = write("big.ttf", "", kOverLimit);
    text.spans = {{"Swatter", {1, 1, 1, 1}}};
    EXPECT_EQ(backend->renderer()->renderText(text), nullptr);
    EXPECT_EQ(linesWith("big.ttf: 16777217 bytes"), 1);
    backend->close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    if (!audio.open(error)) GTEST_SKIP() << error;
    EXPECT_EQ(audio.load(write("big.wav", "RIFF", kOverLimit)), nullptr);
    audio.close();
    EXPECT_EQ(linesWith("big.wav: 16777217 bytes"), 1);
}
}  // namespace
