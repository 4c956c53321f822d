// The area view: one frame of a 16 by 4 chunk area with the party walking across chunk
// borders, animated water in every chunk and events (the frame budget at 24 frames a second
// is 41.7 ms; the view should stay under 1 ms), the path search over the full click window
// (under 0.1 ms), and the memory the area view holds once the party has seen every chunk.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <unistd.h>

#include "platform/BitmapData.h"
#include "platform/EventDispatcher.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/ChunkRenderer.h"
#include "world/Followers.h"
#include "world/TestWorld.h"

using namespace ysmar;
using namespace ysmar::world;
namespace tiles = ysmar::test::tiles;

namespace {

// Bytes of drawing the display subtree holds (tile lists and other commands).
std::size_t drawingBytes(const platform::DisplayObject& node) {
    std::size_t bytes = sizeof(platform::Sprite);
    if (const auto* g = node.graphicsContent()) {
        for (const auto& cmd : g->commands()) {
            bytes += sizeof(cmd) + cmd.tiles.capacity() * sizeof(double) + cmd.points.capacity() * sizeof(platform::Point);
        }
    }
    if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&node)) {
        for (const auto& child : sprite->children()) {
            bytes += drawingBytes(*child);
        }
    }
    return bytes;
}

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Grass with a path along row 24, a pond with a bridge and a few groups and chests in every
// chunk.
std::shared_ptr<Area> makeArea(int width = 16) {
    test::installTables();
    test::installCatalogues(4, static_cast<int>(Equipment::list.size()), 3);
    test::installCatalogue();
    test::installCoreSheet();
    auto area = std::make_shared<Area>(width, 4, tiles::GRASS);
    area->events = test::makeEvents(std::vector<int>(16, 3));
    for (int cx = 0; cx < width; ++cx) {
        for (int cy = 0; cy < 4; ++cy) {
            const int x0 = cx * 16, y0 = cy * 16;
            for (int y = 2; y < 7; ++y) {
                for (int x = 3; x < 10; ++x) {
                    area->setTile(x0 + x, y0 + y, Tile::at(tiles::WATER));
                }
            }
            area->placeTile(x0 + 6, y0 + 3, Tile::at(tiles::BRIDGE));
            area->placeTile(x0 + 12, y0 + 12, Tile::at(tiles::TREE));
            area->placeTile(x0 + 12, y0 + 11, Tile::at(tiles::CANOPY));
            area->placeEvent(x0 + 13, y0 + 4, 6 * (cx % 16));
            area->placeEvent(x0 + 14, y0 + 4, 6 * (cx % 16) + 1);
            area->placeSign(x0 + 2, y0 + 13, 6);
        }
    }
    for (int x = 0; x < width * 16; ++x) {
        area->setTile(x, 24, Tile::at(tiles::PATH));
    }
    Main::player = std::make_shared<Ysmar>(0, 10);
    Main::player_team.clear();
    for (int i = 0; i < 4; ++i) {
        Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list[static_cast<std::size_t>(i)], 5));
    }
    return area;
}

struct Scene {
    explicit Scene(int width = 16) : area(makeArea(width)) { setUp(); }
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(320, 224);
    std::shared_ptr<Area> area;
    std::shared_ptr<AreaRenderer> view = AreaRenderer::create(area);
    std::shared_ptr<Followers> walker = Followers::create(view, Main::player_team, 2, 24);
    platform::BitmapData image{320, 224, false, 0xFF000000};
    platform::Renderer renderer;

    void setUp() {
        view->object->addChild(walker);
        stage->addChild(view);
        Main::key_dir = {0, 0, 1, 0};
    }
    // One frame: the walker walks right (and back left at the far edge), the water animates,
    // the view is drawn.
    void frame() {
        ++Main::ct;
        int x, y;
        walker->leaderCell(x, y);
        if (x >= area->getTileWidth() - 6) {
            Main::key_dir = {1, 0, 0, 0};
        } else if (x <= 3) {
            Main::key_dir = {0, 0, 1, 0};
        }
        platform::EventDispatcher::dispatchEnterFrame();
        renderer.render(*view, image, platform::Matrix());
    }
};

// Resident memory of the area view once the party has walked past every chunk.
void BM_AreaViewMemory(benchmark::State& state) {
    for (auto _ : state) {
        const long before = residentKb();
        auto scene = std::make_unique<Scene>();
        for (int cy = 0; cy < 4; ++cy) {
            for (int cx = 0; cx < 16; ++cx) {
                scene->view->setCenter(cx * 512 + 256, cy * 512 + 256);
                scene->renderer.render(*scene->view, scene->image, platform::Matrix());
            }
        }
        const long after = residentKb();
        state.counters["view_kb"] = static_cast<double>(after - before);
        state.counters["rss_kb"] = static_cast<double>(after);
        int cached = 0;
        std::size_t bytes = 0;
        for (const auto& c : scene->view->chunks) {
            if (c) {
                ++cached;
                bytes += drawingBytes(*c) + drawingBytes(*c->above);
            }
        }
        state.counters["chunks"] = cached;
        state.counters["drawing_kb"] = static_cast<double>(bytes / 1024);
    }
}
BENCHMARK(BM_AreaViewMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The argument is the area's width in chunks: the frame costs the same on a small area.
void BM_AreaViewFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.frame();
        benchmark::DoNotOptimize(scene.image.pixels());
    }
}
BENCHMARK(BM_AreaViewFrame)->Arg(16)->Arg(2)->Unit(benchmark::kMicrosecond);

// A click search from (100, 40) over open ground: with the target (108, 40), just beyond the
// window, it expands the whole click window; with (107, 44) it ends at the window's far corner.
void BM_PathSearch(benchmark::State& state) {
    auto area = makeArea();
    for (int x = 0; x < 256; ++x) {
        for (int y = 30; y < 50; ++y) {
            area->setTile(x, y, Tile::at(tiles::GRASS));
        }
    }
    const int tx = static_cast<int>(state.range(0));
    const int ty = static_cast<int>(state.range(1));
    int found = 0;
    for (auto _ : state) {
        found += Followers::pathfind(tx, ty, 100, 40, 0, *area, [](const auto&) {}, 6, 4) ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_PathSearch)->Args({108, 40})->Args({107, 44})->Unit(benchmark::kMicrosecond);


}  // namespace

BENCHMARK_MAIN();
