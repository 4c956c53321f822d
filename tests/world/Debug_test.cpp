/*
 * Builds one Woods1 quest location at seed 61 from the loaded area content and prints a 7 by 7
 * neighbourhood around every cell whose event byte is 234. Each neighbour prints as
 * lower/layer-1/layer-2 tile, with "#" where the cell blocks. It then prints four tile range
 * constants; nothing is asserted.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "areas/AreaContent.h"
#include "support/TempDir.h"
#include "world/Location.h"
#include "world/Tile.h"
#include "world/quest/Woods1.h"
namespace ysmar::test {
TEST(Dbg, Woods) {
    areas::AreaContent::load(contentDir());
    for (unsigned seed : {61u}) {
        auto a = areas::AreaContent::build([](std::shared_ptr<world::Events> r){ return world::Location::make<world::quest::Woods1>(r);}, 37, seed);
        // Scans 256 by 64 cells, the whole map size used elsewhere.
        for (int y = 0; y < 64; ++y) for (int x = 0; x < 256; ++x) {
            auto c = a->getTile(x,y);
            if (world::Tile::unpackEvent(c) == 234) {
                std::cout << "statue " << x << "," << y << "\n";
                for (int j=y-3;j<=y+3;++j){ for(int i=x-3;i<=x+3;++i){ auto d=a->getTile(i,j); std::cout << world::Tile::unpackLower(d) << "/" << world::Tile::unpackUpper(d,false) << "/" << world::Tile::unpackUpper(d,true) << (world::Tile::isBlocking(d,*a,true)?"#":" ") << "\t";} std::cout << "\n";}
            }
        }
        std::cout << "AUTOTILE_ST " << world::Tile::AUTOTILE_ST << " UPPER_ST " << world::Tile::UPPER_ST << " BRIDGE " << world::Tile::BRIDGE << " ANIM " << world::Tile::AUTOTILE_ANIM_ST << "\n";
    }
    // Unloading after the loop pairs the load above, so later tests start without this content.
    areas::AreaContent::unload();
}
}
