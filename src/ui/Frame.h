#pragma once

#include "platform/BitmapData.h"
#include "platform/Graphics.h"

#include <memory>

namespace ysmar::ui {

// Static painters for panels, borders and dividers. Border pieces come from the frame
// picture of the core sheet; the panel pattern from "data/ui-bg.png".
class Frame {
public:
    static inline std::shared_ptr<platform::BitmapData> bg;

    static const std::shared_ptr<platform::BitmapData>& getBG();
    static void drawFrame(platform::Graphics& g, int x, int y, int w, int h, bool solid = false,
                          std::uint32_t colour = 0x000000, double alpha = 0.5);
    static void drawGilded(platform::Graphics& g, int x, int y, int w, int h);
    static void drawBottomFrame(platform::Graphics& g, int x, int y, int w, int h);
    static void drawTopFrame(platform::Graphics& g, int x, int y, int w, int h);
    static void drawWhiteDivider(platform::Graphics& g, int x, int y, int w);
    static void drawGildedDivider(platform::Graphics& g, int x, int y);
    static void drawBG(platform::Graphics& g, int x, int y, int w, int h);
    static void draw(platform::Graphics& g, int sx, int sy, int dx, int dy, int w, int h,
                     const std::shared_ptr<platform::BitmapData>& bitmap, bool repeat = false);
};

}  // namespace ysmar::ui
