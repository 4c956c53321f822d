#pragma once

#include <string>
#include <utility>
#include <vector>

#include "map/MapPoint.h"

namespace ysmar::map {

// A shop of the overworld map.
// TODO(MapShop): the shop picture, buying and selling.
class MapShop : public MapPoint {
public:
    // The shop number, also its picture.
    int id;
    // By category (items, equipment, books): which entries are on sale; empty when the shop
    // does not deal in the category.
    std::vector<std::vector<bool>> items;

    MapShop(std::string name, std::string desc, int id, int x, int y, std::vector<std::vector<bool>> items)
        : MapPoint(std::move(name), std::move(desc), SHOP, x, y), id(id), items(std::move(items)) {}
};

}  // namespace ysmar::map
