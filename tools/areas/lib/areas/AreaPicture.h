#pragma once

#include <memory>

namespace ysmar::platform {
class BitmapData;
}
namespace ysmar::world {
class Area;
}

namespace ysmar::areas {

// A whole area drawn by the game's chunk renderer (ground, events, both upper layers), at a
// few pixels a cell for a picture that shows a whole map at once.
class AreaPicture {
public:
    // Pixels a cell may be drawn with: the divisors of the 32 pixels of the game's cells.
    static bool validScale(int pixelsPerCell);

    // Replaces the core sheet by flat swatches: every picture below the autotiles a square of
    // a colour of its own, every autotile graphic one colour for all its quarters. Pictures
    // drawn this way depend on the tables and the generators only, never on the art.
    // Torches, which draw from another sheet, are left out while it is in use.
    static void useFlatSheet();
    static bool flatSheetInUse();

    // Every chunk at full size, each picture pixel the mean of the full-size pixels it covers.
    // An invalid scale draws at 1 pixel a cell.
    static std::shared_ptr<platform::BitmapData> render(world::Area& area, int pixelsPerCell);
};

}  // namespace ysmar::areas
