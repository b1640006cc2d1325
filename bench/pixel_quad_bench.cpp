#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/render/pixel_quad.h"

// Turned pictures drawn on the CPU, as the software renderer draws a full
// field's bugs: 40 pictures of 200 x 200 pixels (a round body in a clear
// margin) at different turns over a 1080 x 1920 window. Counts pixels a second.
namespace {
void BM_BlendTurnedQuads(benchmark::State& state) {
    constexpr int kSize = 200, kWidth = 1080, kHeight = 1920, kQuads = 40;
    std::vector<uint32_t> picture(kSize * kSize), window(static_cast<size_t>(kWidth) * kHeight, 0xff806040);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = x - kSize / 2.0f, dy = y - kSize / 2.0f;
            const float d = std::sqrt(dx * dx + dy * dy) / (kSize * 0.45f);
            picture[y * kSize + x] = d < 1 ? 0xff000000u | (x & 255) << 16 | (y & 255) << 8 | 0x40 : (d < 1.05f ? 0x80202020 : 0);
        }
    const PixelRows from{picture.data(), kSize, kSize, kSize}, to{window.data(), kWidth, kWidth, kHeight};
    const PixelClip clip{0, 0, kWidth, kHeight};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (auto _ : state) {
        for (int i = 0; i < kQuads; ++i) {
            const float turn = 0.37f * i, c = std::cos(turn) * kSize / 2, s = std::sin(turn) * kSize / 2;
            const Vec2 mid{120.0f + (i % 8) * 120.0f, 150.0f + (i / 8) * 350.0f};
            const Vec2 corners[4] = {mid + Vec2{-c + s, -s - c}, mid + Vec2{c + s, s - c}, mid + Vec2{c - s, s + c},
                                     mid + Vec2{-c - s, -s + c}};
            blendQuad(to, clip, from, corners, uv, {1, 1, 1, 1});
        }
        benchmark::DoNotOptimize(window.data());
    }
    state.SetItemsProcessed(state.iterations() * kQuads * kSize * kSize);
}
BENCHMARK(BM_BlendTurnedQuads)->Unit(benchmark::kMillisecond);
}  // namespace
