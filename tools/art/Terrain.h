#pragma once

#include <map>
#include <string>

#include "Art.h"
#include "Tables.h"

namespace ysmar::art {

// Draws the terrain of the core sheet: each catalogue record's plain tile by its picture or
// role (content/art/tile-roles.txt), and the auto-tile graphics.
class Terrain {
public:
    explicit Terrain(Context& ctx);
    // The 32-pixel picture of a plain tile record.
    Image plainTile(const TileRecord& rec, uint32_t seed);
    // The 64-by-96 graphic of an auto-tile record; frame 0-2 for animated ones.
    Image autoGraphic(const TileRecord& rec, int frame, uint32_t seed);

private:
    Image texture(const std::string& source, uint32_t seed);
    Image face(const std::string& tex, const std::string& part, const std::string& half, uint32_t seed);
    Image recipe(const std::string& r, int w, int h, uint32_t seed);
    Image autoShape(const std::string& fill, const std::string& base, const std::string& shape, int frame,
                    uint32_t seed);
    Context& ctx_;
    std::map<std::string, std::string> roles_;
    std::map<std::string, Image> groups_;
};

// Tile pictures drawn from scratch, by name, at the given size (TileArt.cpp).
Image drawTileArt(const std::string& name, int w, int h, uint32_t seed);

}  // namespace ysmar::art
