#pragma once

// A game in play with the overworld map: the shell's game fixture, the 62 map points built,
// and a map picture of the game's size (1152 by 336) without reading it from the assets.

#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "map/PointRenderer.h"
#include "platform/BitmapData.h"
#include "shell/GameFixture.h"

#include <memory>
#include <set>
#include <vector>

namespace ysmar::test {

class OverworldTest : public GameTest {
protected:
    static constexpr int MAP_W = 1152;
    static constexpr int MAP_H = 336;

    void SetUp() override {
        GameTest::SetUp();
        map::MapRenderer::map = std::make_shared<platform::BitmapData>(MAP_W, MAP_H, false, 0xFF204060);
        map::MapPoint::init();
        // No tutorial hints unless a test asks for them.
        Main::SHOW_HELP = 2;
    }

    void TearDown() override {
        GameTest::TearDown();
        map::MapPoint::list.clear();
        map::MapPoint::progress = 0;
        map::MapRenderer::map.reset();
    }

    static std::set<int> visiblePoints() {
        std::set<int> out;
        for (std::size_t i = 0; i < map::MapPoint::list.size(); ++i) {
            if (map::MapPoint::list[i]->isVisible()) {
                out.insert(static_cast<int>(i));
            }
        }
        return out;
    }

    // The icons of a map view, in child order.
    static std::vector<std::shared_ptr<map::PointRenderer>> icons(const platform::Sprite& view) {
        std::vector<std::shared_ptr<map::PointRenderer>> out;
        for (const auto& child : view.children()) {
            if (auto icon = std::dynamic_pointer_cast<map::PointRenderer>(child)) {
                out.push_back(icon);
            }
        }
        return out;
    }

    // Mouse input at a point of the logical screen.
    platform::Point onStage(double x, double y) const {
        return Main::instance->inner->localToGlobal(platform::Point(x, y));
    }
    void press(double x, double y) {
        const auto p = onStage(x, y);
        waitForInput();
        host->mouseDown(p.x, p.y);
    }
    void move(double x, double y) {
        const auto p = onStage(x, y);
        host->mouseMove(p.x, p.y);
    }
    void release(double x, double y) {
        const auto p = onStage(x, y);
        host->mouseUp(p.x, p.y);
    }
};

}  // namespace ysmar::test
