// A busy logical frame: three full layers of 32-pixel tiles (the upper two partly
// transparent), 300 glyph tiles of text, and 12 sprites with colour transforms and alpha,
// one of them turning. The frame budget at 24 frames a second is 41.7 ms; the renderer
// should stay well under a millisecond. A frame that changes nothing costs only its
// fingerprint.
#include "platform/BitmapData.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/StageHost.h"
#include "platform/Tilesheet.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace ysmar::platform;

namespace {

// 8 opaque tiles, 8 tiles that are mostly transparent, 64 glyphs of 8 x 9.
std::shared_ptr<Tilesheet> makeSheet() {
    auto bmp = std::make_shared<BitmapData>(512, 64, true, 0);
    for (int t = 0; t < 16; ++t) {
        int ox = (t % 8) * 32, oy = (t / 8) * 32;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                std::uint32_t c =
                    0xFF000000u | (((x * 7 + y * 3 + t * 40) & 0xFF) << 16) | ((y * 8) << 8) | (t * 16);
                if (t >= 8) {
                    double d = std::hypot(x - 15.5, y - 15.5);
                    c = d < 9 + t % 4 ? c : (d < 12 + t % 4 ? (c & 0xFFFFFF) | 0x80000000u : 0);
                }
                bmp->setPixel32(ox + x, oy + y, c);
            }
        }
    }
    for (int g = 0; g < 64; ++g) {
        int ox = 256 + (g % 32) * 8, oy = (g / 32) * 9;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 6; ++x) {
                if (((g * 31 + x * 7 + y * 13) % 5) < 2) {
                    bmp->setPixel32(ox + x, oy + y, 0xFFFFFFFFu);
                    bmp->setPixel32(ox + x + 1, oy + y + 1, 0xFF000000u);
                }
            }
        }
    }
    auto sheet = std::make_shared<Tilesheet>(bmp);
    for (int t = 0; t < 16; ++t) {
        sheet->addTileRect(Rectangle((t % 8) * 32, (t / 8) * 32, 32, 32));
    }
    for (int g = 0; g < 64; ++g) {
        sheet->addTileRect(Rectangle(256 + (g % 32) * 8, (g / 32) * 9, 8, 9));
    }
    return sheet;
}

struct BusyScene {
    StageHost host;
    std::shared_ptr<Sprite> inner = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> turning;

    // The logical screen shown at `scale` times its size; with detail scaling the image is
    // drawn at the window's whole-number scale.
    explicit BusyScene(int scale = 2, bool detail = false) : host(320 * scale, 224 * scale) {
        auto sheet = makeSheet();
        host.stage()->addChild(inner);
        inner->setScaleX(scale);
        inner->setScaleY(scale);
        host.setLogicalView(inner, 320, 224);
        host.setDetailScaling(detail);
        // Three layers, scrolled by a few pixels so they are not on the tile grid.
        for (int layer = 0; layer < 3; ++layer) {
            auto s = std::make_shared<Sprite>();
            std::vector<double> data;
            for (int ty = 0; ty < 8; ++ty) {
                for (int tx = 0; tx < 11; ++tx) {
                    int id = layer == 0 ? (tx + ty) % 8 : 8 + (tx * 3 + ty + layer) % 8;
                    data.insert(data.end(), {tx * 32 + 0.5, ty * 32 + 0.5, double(id)});
                }
            }
            sheet->drawTiles(s->graphics(), data);
            s->setX(-5 - 7 * layer);
            s->setY(-3 - 5 * layer);
            inner->addChild(s);
        }
        // 300 glyphs in 10 lines of text.
        for (int line = 0; line < 10; ++line) {
            auto text = std::make_shared<Sprite>();
            std::vector<double> data;
            for (int i = 0; i < 30; ++i) {
                data.insert(data.end(), {i * 7.0, 0, double(16 + (line * 30 + i) % 64)});
            }
            sheet->drawTiles(text->graphics(), data);
            text->setX(60.5);
            text->setY(20.5 + 18 * line);
            inner->addChild(text);
        }
        // 12 sprites with colour transforms and alpha; one turns.
        for (int i = 0; i < 12; ++i) {
            auto s = std::make_shared<Sprite>();
            sheet->drawTiles(s->graphics(), {-16, -16, double(8 + i % 8), 0, -16, double(i % 8)});
            s->setX(30 + 24 * i);
            s->setY(60 + (i % 3) * 50);
            s->setColorTransform(ColorTransform(1, 0.5 + 0.04 * i, 0.75, 0.6 + 0.03 * i));
            inner->addChild(s);
            if (i == 5) {
                turning = s;
            }
        }
    }
};

void renderBusy(benchmark::State& state, BusyScene& scene) {
    double angle = 0;
    for (auto _ : state) {
        angle += 9;
        scene.turning->setRotation(angle);
        FrameImage frame = scene.host.render();
        benchmark::DoNotOptimize(frame.pixels);
    }
}

void BM_RenderBusyLogicalFrame(benchmark::State& state) {
    BusyScene scene;
    renderBusy(state, scene);
}
BENCHMARK(BM_RenderBusyLogicalFrame)->Unit(benchmark::kMicrosecond);

// The same frame in a window of twice (640 by 448) and four times (1280 by 896) the logical
// size, drawn at that scale.
void BM_RenderBusyFrameAtWindowScale(benchmark::State& state) {
    BusyScene scene(static_cast<int>(state.range(0)), true);
    renderBusy(state, scene);
    state.counters["image_width"] = scene.host.render().width;
}
BENCHMARK(BM_RenderBusyFrameAtWindowScale)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// What every frame now pays before it draws: the fingerprint that tells a changed frame from
// a still one (a still frame pays only this).
void BM_FingerprintBusyFrame(benchmark::State& state) {
    BusyScene scene(2, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Renderer::fingerprint(*scene.host.stage()));
    }
}
BENCHMARK(BM_FingerprintBusyFrame)->Unit(benchmark::kMicrosecond);

// A still frame in a 640 by 448 window: nothing changed, nothing drawn.
void BM_RenderStillFrameAtWindowScale(benchmark::State& state) {
    BusyScene scene(2, true);
    scene.host.render();
    for (auto _ : state) {
        FrameImage frame = scene.host.render();
        benchmark::DoNotOptimize(frame.pixels);
    }
}
BENCHMARK(BM_RenderStillFrameAtWindowScale)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
