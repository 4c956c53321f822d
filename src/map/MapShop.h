#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "map/MapPoint.h"

namespace ysmar::platform {
class BitmapData;
class Graphics;
class Tilesheet;
}  // namespace ysmar::platform

namespace ysmar::map {

// A shop of the overworld map: its information window shows the shop's picture and, for
// every category it deals in, a row with Buy and Sell in place of the Travel button.
class MapShop : public MapPoint {
public:
    static constexpr int ITEMS = 0;
    static constexpr int EQUIPMENT = 1;
    static constexpr int BOOKS = 2;
    // The picture of the lab on the shop sheet (the shops are 0 to 3 by their id).
    static constexpr int LAB_PICTURE = 4;
    static constexpr int CELL_WIDTH = 64;
    static constexpr int CELL_HEIGHT = 96;
    static inline const std::array<std::string, 3> ITEM_NAME{"Items:", "Equip:", "Books:"};

    // The shop number, also its picture.
    int id;
    // By category (items, equipment, books): which entries are on sale; empty when the shop
    // does not deal in the category.
    std::vector<std::vector<bool>> items;

    MapShop(std::string name, std::string desc, int id, int x, int y, std::vector<std::vector<bool>> items)
        : MapPoint(std::move(name), std::move(desc), SHOP, x, y), id(id), items(std::move(items)) {}

    // The shop's picture standing above the thumbnail frame, and the category rows added
    // to the window that holds the target (once the target joins it).
    void drawIcon(platform::Sprite& target, int x, int y) override;
    std::string getLabel() const override { return "Shop"; }
    // The buy list of a category's goods, and the sell list over the player's stock.
    virtual void buy(int category);
    virtual void sell(int category);
    // The goods of a category: null when the shop has none or there is no such category.
    const std::vector<bool>* goods(int category) const;

    // The shop sheet, loaded and cut into 64 by 96 cells on first use.
    static inline std::shared_ptr<platform::BitmapData> shop_img;
    static inline std::shared_ptr<platform::Tilesheet> shops;
    static const std::shared_ptr<platform::BitmapData>& getShopImage();
    // Draws (x, y, picture) triples of the shop sheet.
    static void drawShop(platform::Graphics& graphics, const std::vector<double>& data);

private:
    void addRows(platform::Sprite& window);
};

}  // namespace ysmar::map
