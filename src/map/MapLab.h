#pragma once

#include <string>
#include <utility>

#include "map/MapPoint.h"

namespace ysmar::map {

// The lab, where the player pays to design a new species.
// TODO(MapLab): the price, the designer and the new follower.
class MapLab : public MapPoint {
public:
    static constexpr int COST = 50;

    MapLab(std::string name, std::string desc, int x, int y) : MapPoint(std::move(name), std::move(desc), LAB, x, y) {}
};

}  // namespace ysmar::map
