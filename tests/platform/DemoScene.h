#pragma once

#include "platform/StageHost.h"
#include "platform/Tilesheet.h"

#include <memory>

namespace ysmar::platform {

class Sprite;

// The picture the program shows until the game's own screens exist: a 320 by 224
// logical screen of generated tiles, glyphs, a mirrored, a faded, a tinted and a turning
// sprite, scaled into the window in 1/32 steps and centred, the way the game will show
// its screens.
class DemoScene {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 224;

    explicit DemoScene(StageHost& host);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // Fits the logical screen to the stage's current size.
    void layout();
    const std::shared_ptr<Sprite>& inner() const { return inner_; }

    // The generated sheet: ids 0-3 are 32-pixel tiles (grass, brick, water, bush), then
    // 8-pixel glyphs for the letters of kGlyphs, in that order.
    static std::shared_ptr<Tilesheet> makeSheet();
    static constexpr const char* kGlyphs = "ACEHILNORST";
    // Triples drawing a line of text with glyph tiles (unknown letters leave a gap).
    static std::vector<double> textTiles(const char* text, double x, double y);

private:
    void onFrame(Event& event);
    void onResize(Event& event);

    StageHost& host_;
    std::shared_ptr<Sprite> inner_;
    std::shared_ptr<Sprite> spinner_;
    ListenerId frameListener_ = 0;
    ListenerId resizeListener_ = 0;
};

}  // namespace ysmar::platform
