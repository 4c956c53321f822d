/*
 * Draws a shop's picture from a shared tile sheet and fills the shop's information window with one
 * trading row per category it deals in. getShopImage loads the sheet once into static members and
 * cuts it into cells, and drawShop goes through it first so `shops` exists before any drawing.
 * drawIcon draws the picture and then adds the rows to the window that holds the target, either at
 * once or when the target is added to a parent. Each row's Buy and Sell buttons call buy or sell,
 * which queue a menu through Main::openMenuLater with the shop's goods or the player's stock list.
 */
#include "map/MapShop.h"

#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Rectangle.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"
#include "shell/Main.h"
#include "shell/Screens.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <cmath>

namespace ysmar::map {

const std::shared_ptr<platform::BitmapData>& MapShop::getShopImage() {
    if (!shop_img) {
        shop_img = Main::loadImage("data/shops.png", 5 * CELL_WIDTH, CELL_HEIGHT);
        shops = std::make_shared<platform::Tilesheet>(shop_img);
        // Integer division drops any partial cell at the right or bottom edge. Tiles are numbered
        // row by row, so a sheet 320 by 96 gives five tiles, 0 to 4.
        const int cols = shop_img->width() / CELL_WIDTH;
        const int rows = shop_img->height() / CELL_HEIGHT;
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                shops->addTileRect(
                    platform::Rectangle(col * CELL_WIDTH, row * CELL_HEIGHT, CELL_WIDTH, CELL_HEIGHT));
            }
        }
    }
    return shop_img;
}

void MapShop::drawShop(platform::Graphics& graphics, const std::vector<double>& data) {
    // Called only for its side effect of creating `shops`; the returned image is not needed here.
    getShopImage();
    shops->drawTiles(graphics, data);
}

void MapShop::drawIcon(platform::Sprite& target, int x, int y) {
    // The draw list is one (x, y, tile) triple with the shop id as tile; from the window's offset
    // (3, 3) this gives (6.5, -23.5, id).
    drawShop(target.graphics(), {x + 3.5, y - 26.5, static_cast<double>(id)});
    // The rows belong to the window: at once when the target is in it, else when it joins.
    if (auto window = target.parent()) {
        addRows(*window);
        return;
    }
    // The listener id sits in a shared_ptr so the lambda can remove its own listener. The lambda
    // keeps `this` and `target` by reference, so both must still exist when ADDED fires.
    auto listener = std::make_shared<platform::ListenerId>();
    *listener = target.addEventListener(platform::Event::ADDED, [this, &target, listener](platform::Event&) {
        // The listener is removed before the rows are added, so a later ADDED event adds no second
        // set of rows.
        target.removeEventListener(*listener);
        if (auto window = target.parent()) {
            addRows(*window);
        }
    });
}

void MapShop::addRows(platform::Sprite& window) {
    // Rows start at y 94 and step 30, and skipped categories leave no gap: with items and books
    // only, Items sits at 94 and Books at 124.
    double top = 94;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].empty()) {
            continue;
        }
        // The index is copied into each lambda so every button keeps its own category after the
        // loop moves on.
        const int category = static_cast<int>(i);
        window.addChild(ui::Text::label(ITEM_NAME.at(i), 4, top + 4));
        auto buyButton = ui::Button::create("Buy", [this, category] { buy(category); });
        buyButton->setX(76);
        buyButton->setY(top);
        window.addChild(buyButton);
        auto sellButton = ui::Button::create(
            "Sell", [this, category] { sell(category); }, false);
        sellButton->setX(146);
        sellButton->setY(top);
        window.addChild(sellButton);
        top += 30;
    }
}

const std::vector<bool>* MapShop::goods(int category) const {
    // Null for a negative or too large index or an empty list; buy passes this pointer to buyMenu
    // unchanged.
    if (category < 0 || static_cast<std::size_t>(category) >= items.size() ||
        items[static_cast<std::size_t>(category)].empty()) {
        return nullptr;
    }
    return &items[static_cast<std::size_t>(category)];
}

void MapShop::buy(int category) {
    Main::openMenuLater(Screens::buyMenu(goods(category), category));
}

void MapShop::sell(int category) {
    // Any category other than the three known ones leaves `counts` null for sellMenu.
    std::vector<int>* counts = nullptr;
    switch (category) {
        case ITEMS:
            counts = &Main::item_list;
            break;
        case EQUIPMENT:
            counts = &Main::equipment_list;
            break;
        case BOOKS:
            counts = &Main::book_list;
            break;
        default:
            break;
    }
    Main::openMenuLater(Screens::sellMenu(counts, category));
}

}  // namespace ysmar::map
