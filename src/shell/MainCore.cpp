// The core sprite sheet: category starts, the cut, and drawing from it.
#include "platform/AssetError.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "shell/Main.h"

namespace ysmar {

using platform::BitmapData;
using platform::Matrix;
using platform::Rectangle;

void Main::computeCategoryStarts(int followerTypes, int equipment, int items, int books, int skills,
                                 int customParts, int tileAutotileStart) {
    // Each start follows the previous one by its category's count plus a fixed gap.
    EQUIPMENT_ST = followerTypes + 48;
    ITEM_ST = EQUIPMENT_ST + equipment;
    SKILL_BG = ITEM_ST + items + books + 17;
    SKILL_ST = SKILL_BG + 16;
    PROJECTILE_ST = SKILL_ST + skills + 13;
    CUSTOM_FOLLOWER_ST = PROJECTILE_ST + 27;
    TILE_ST = CUSTOM_FOLLOWER_ST + customParts;
    AUTO_TILE_ST = TILE_ST + tileAutotileStart;
    // The frame's cell is index SKILL_BG - 29 in a grid 32 cells wide with 32-pixel cells;
    // SKILL_BG 100 gives 71, so x = 7 * 32 = 224 and y = 2 * 32 = 64.
    FRAME_X = ((SKILL_BG - 29) % 32) * 32;
    FRAME_Y = ((SKILL_BG - 29) / 32) * 32;
}

std::shared_ptr<BitmapData> Main::loadImage(const std::string& path, int fallbackWidth, int fallbackHeight) {
    try {
        // Any failure falls through to the checkerboard below, so a usable image is always
        // returned.
        auto bytes = platform::Assets::getImageBytes(path);
        if (auto image = BitmapData::decodePng(bytes.data(), bytes.size())) {
            return image;
        }
        platform::trace(path + ": not a readable PNG image");
    } catch (const platform::AssetError&) {
        // already reported with its path
    } catch (const std::exception& e) {
        platform::trace(path + ": " + e.what());
    }
    // A magenta and black checkerboard: plainly a missing picture, never a silent blank.
    auto image = std::make_shared<BitmapData>(fallbackWidth, fallbackHeight, false, 0xFF000000);
    for (int y = 0; y < fallbackHeight; y += 8) {
        // Odd 8-pixel bands start at x = 8 and even bands at 0, with a step of 16, so the filled
        // cells alternate.
        for (int x = (y / 8) % 2 * 8; x < fallbackWidth; x += 16) {
            image->fillRect(Rectangle(x, y, 8, 8), 0xFFFF00FF);
        }
    }
    return image;
}

std::shared_ptr<platform::Tilesheet> Main::cutCore(const std::shared_ptr<BitmapData>& image) {
    auto sheet = std::make_shared<platform::Tilesheet>(image);
    const double fx = FRAME_X;
    const double fy = FRAME_Y;
    // Tiles 0 to 7 slice the 32-pixel frame: four 3x3 corners, then the top and bottom edges
    // (26x3), then the left and right edges (3x26).
    sheet->addTileRect({fx, fy, 3, 3});
    sheet->addTileRect({fx + 29, fy, 3, 3});
    sheet->addTileRect({fx, fy + 29, 3, 3});
    sheet->addTileRect({fx + 29, fy + 29, 3, 3});
    sheet->addTileRect({fx + 3, fy, 26, 3});
    sheet->addTileRect({fx + 3, fy + 29, 26, 3});
    sheet->addTileRect({fx, fy + 3, 3, 26});
    sheet->addTileRect({fx + 29, fy + 3, 3, 26});

    // Tile ids carry on from 8 in grid order. Cells with ids below 36 or at AUTO_TILE_ST and above
    // are split into four 16x16 quarters that use four ids, so the first seven cells take ids 8 to
    // 35; every other cell is one 32x32 tile.
    int next = 8;
    int columns = image->width() / TILE_SIZE;
    int rows = image->height() / TILE_SIZE;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            double x = c * TILE_SIZE;
            double y = r * TILE_SIZE;
            if (next < 36 || next >= AUTO_TILE_ST) {
                sheet->addTileRect({x, y, 16, 16});
                sheet->addTileRect({x + 16, y, 16, 16});
                sheet->addTileRect({x, y + 16, 16, 16});
                sheet->addTileRect({x + 16, y + 16, 16, 16});
                next += 4;
            } else {
                sheet->addTileRect({x, y, 32, 32});
                next += 1;
            }
        }
    }
    return sheet;
}

const std::shared_ptr<BitmapData>& Main::getCore() {
    // The sheet is checked and built once, and the image is then returned; drawCore calls this
    // first so that core exists.
    if (!core) {
        core_img = loadImage("data/core.png", 1024, 1024);
        core = cutCore(core_img);
    }
    return core_img;
}

void Main::drawCore(platform::Graphics& graphics, const std::vector<double>& data) {
    getCore();
    graphics.drawTiles(core, data);
}

std::shared_ptr<platform::Sprite> Main::createCoreSprite(int id) {
    auto sprite = std::make_shared<platform::Sprite>();
    // A single entry: position 0.5, 0.5 and the tile id.
    drawCore(sprite->graphics(), {0.5, 0.5, static_cast<double>(id)});
    return sprite;
}

void Main::drawCoreRev(platform::Graphics& graphics, int id, double x, double y) {
    const auto& image = getCore();
    int n = image->width() / TILE_SIZE;
    // The id-to-cell offset of 29 matches the one used for FRAME_X and FRAME_Y.
    int c = id - 29;
    double sx = (c % n) * TILE_SIZE;
    double sy = (c / n) * TILE_SIZE;
    // The scale of -1 flips the image horizontally: source x from sx to sx + 32 lands on x + 32
    // down to x, and the y offset moves the cell's top to y.
    Matrix m(-1, 0, 0, 1, x + 32 + sx, y - sy);
    graphics.beginBitmapFill(image, &m, false, false);
    graphics.drawRect(x, y, 32, 32);
    graphics.endFill();
}

int Main::getBGForType(std::optional<int> type) {
    if (!type) {
        return SKILL_BG;
    }
    int t = *type;
    // A negative type gives SKILL_BG + 15; no type, or types 0, 7 and 8, give SKILL_BG itself; 1
    // to 6 add t; above 8 adds t - 2, so 9 gives SKILL_BG + 7.
    if (t < 0) {
        return SKILL_BG + 15;
    }
    if (t == 0 || t == 7 || t == 8) {
        return SKILL_BG;
    }
    if (t <= 6) {
        return SKILL_BG + t;
    }
    return SKILL_BG + t - 2;
}

bool Main::containsPoint(const platform::DisplayObject& object, double x, double y) {
    auto p = object.globalToLocal({x, y});
    // A 32x32 box in the object's local coordinates, with its edges included.
    return p.x >= 0 && p.x <= 32 && p.y >= 0 && p.y <= 32;
}

double Main::uniform() {
    return platform::Random::next();
}

}  // namespace ysmar
