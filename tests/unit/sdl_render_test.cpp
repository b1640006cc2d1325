#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/app/backend.h"
#include "platform/log.h"
#include "platform/render/renderer.h"

namespace {
// A font that does not open is said once, however many sizes ask for it.
TEST(SdlRenderTest, AFontThatWillNotOpenIsLoggedOnce) {
    std::unique_ptr<Backend> backend = makeBackend();
    Options o;
    o.headless = true;
    std::string error;
    ASSERT_TRUE(backend->open(o, error)) << error;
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
// A picture turned a quarter lies square on the screen; it still shows turned
// (the software renderer once copied such quads as unturned rectangles).
TEST(SdlRenderTest, APictureTurnedAQuarterShowsTurned) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("swatter_quarter_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string svg = (dir / "halves.svg").string(), png = (dir / "shot.png").string();
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                       << R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/>)"
                       << R"(<rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)";
    std::unique_ptr<Backend> backend = makeBackend();
    Options o;
    o.headless = true;
    o.width = o.height = 200;
    std::string error;
    ASSERT_TRUE(backend->open(o, error)) << error;
    Renderer* renderer = backend->renderer();
    auto texture = renderer->loadTexture(svg, 100, 100);
    ASSERT_NE(texture, nullptr);
    // Screen square 50..150 with the picture's u running up the screen: its
    // left half (red) at the bottom, its right half (blue) at the top.
    const Color white{1, 1, 1, 1};
    const Vertex quad[4] = {{{150, 150}, white, {0, 1}}, {{150, 50}, white, {1, 1}},
                            {{50, 50}, white, {1, 0}}, {{50, 150}, white, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer->clear({0, 0, 0, 1});
    renderer->drawTriangles(texture.get(), quad, 4, indices, 6);
    ASSERT_TRUE(renderer->savePng(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    auto pixel = [&](int x, int y) {
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x], shot->format, &r, &g, &b);
        return r > 128 ? "red" : b > 128 ? "blue" : "other";
    };
    EXPECT_STREQ(pixel(75, 125), "red");
    EXPECT_STREQ(pixel(125, 125), "red");
    EXPECT_STREQ(pixel(75, 75), "blue");
    EXPECT_STREQ(pixel(125, 75), "blue");
    SDL_FreeSurface(shot);
    texture.reset();
    backend->close();
    fs::remove_all(dir);
}
}  // namespace
