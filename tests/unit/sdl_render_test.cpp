#include <gtest/gtest.h>

#include <algorithm>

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
}  // namespace
