#pragma once

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/StageHost.h"
#include "platform/Tilesheet.h"

#include <memory>
#include <vector>

namespace ysmar::platform {
class Sprite;
}  // namespace ysmar::platform

namespace ysmar::test {

// A scene for the tests of the headless driver: a 320 by 224 logical screen of generated
// tiles, glyphs, a mirrored, a faded, a tinted and a turning sprite, scaled into the window
// in 1/32 steps and centred.
class DemoScene {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 224;

    explicit DemoScene(platform::StageHost& host);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // Fits the logical screen to the stage's current size.
    void layout();
    const std::shared_ptr<platform::Sprite>& inner() const { return inner_; }

    // The generated sheet: ids 0-3 are 32-pixel tiles (grass, brick, water, bush), then
    // 8-pixel glyphs for the letters of kGlyphs, in that order.
    static std::shared_ptr<platform::Tilesheet> makeSheet();
    static constexpr const char* kGlyphs = "ACEHILNORST";
    // Triples drawing a line of text with glyph tiles (unknown letters leave a gap).
    static std::vector<double> textTiles(const char* text, double x, double y);

private:
    void onFrame(platform::Event& event);
    void onResize(platform::Event& event);

    platform::StageHost& host_;
    std::shared_ptr<platform::Sprite> inner_;
    std::shared_ptr<platform::Sprite> spinner_;
    platform::ListenerId frameListener_ = 0;
    platform::ListenerId resizeListener_ = 0;
};

}  // namespace ysmar::test
