#pragma once

#include "platform/Sprite.h"

#include <memory>

namespace ysmar::map {

// The overworld map view.
// TODO(MapRenderer): the map itself; until then an empty view to return to from areas.
class MapRenderer : public platform::Sprite {
public:
    static std::shared_ptr<MapRenderer> create() { return std::make_shared<MapRenderer>(); }
};

}  // namespace ysmar::map
