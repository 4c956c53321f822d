#pragma once

#include "platform/Sprite.h"

namespace ysmar::map {

// The overworld map view.
// TODO(MapRenderer): the map itself; until then an empty view to return to from areas.
class MapRenderer : public platform::Sprite {};

}  // namespace ysmar::map
