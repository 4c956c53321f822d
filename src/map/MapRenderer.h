#pragma once

#include "platform/BitmapData.h"
#include "platform/Sprite.h"

#include <memory>

namespace ysmar::map {

// TODO(MapRenderer): dragging with inertia, the point icons, the first two tutorial hints
// and the listeners that come and go with the stage. Today the view shows the map picture
// at the camera and plays the map music.
//
// The overworld map view: the large map picture "data/map.png" placed at the camera. The
// camera survives view changes and is stored in the saved game.
class MapRenderer : public platform::Sprite {
public:
    // The map picture, loaded by the first view and kept for the run.
    static inline std::shared_ptr<platform::BitmapData> map;
    // The camera: the view's position on the screen (0 or negative); -1, -1 until it has
    // been placed, and again for a new game.
    static inline double mapX = -1;
    static inline double mapY = -1;

    static std::shared_ptr<MapRenderer> create();
    MapRenderer();
};

}  // namespace ysmar::map
