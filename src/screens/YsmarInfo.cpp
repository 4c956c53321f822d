#include "screens/YsmarInfo.h"

#include "shell/Main.h"

#include <algorithm>

namespace ysmar::ui {

using platform::Matrix;

const std::shared_ptr<platform::BitmapData>& YsmarInfo::getYsmarImage() {
    if (!ysmar_img) {
        ysmar_img = Main::loadImage("data/ysmars.png", 3 * CELL, 4 * CELL);
        ysmars = std::make_shared<platform::Tilesheet>(ysmar_img);
        const int columns = ysmar_img->width() / CELL;
        const int rows = ysmar_img->height() / CELL;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                ysmars->addTileRect({double(c * CELL), double(r * CELL), CELL, CELL});
            }
        }
    }
    return ysmar_img;
}

int YsmarInfo::column(int cell) {
    const int columns = std::max(1, getYsmarImage()->width() / CELL);
    return cell % columns;
}

int YsmarInfo::row(int cell) {
    const int columns = std::max(1, getYsmarImage()->width() / CELL);
    return cell / columns;
}

void YsmarInfo::drawYsmar(platform::Graphics& g, const std::vector<double>& data) {
    getYsmarImage();
    g.drawTiles(ysmars, data);
}

void YsmarInfo::drawYsmarRev(platform::Graphics& g, double x, double y, int cell) {
    const auto& img = getYsmarImage();
    Matrix m(-1, 0, 0, 1, x + CELL + column(cell) * CELL, y - row(cell) * CELL);
    g.beginBitmapFill(img, &m);
    g.drawRect(x, y, CELL, CELL);
}

void YsmarInfo::drawYsmarScaled(platform::Graphics& g, double x, double y, int cell, double scale,
                                bool mirrored) {
    const auto& img = getYsmarImage();
    const double side = CELL * scale;
    const double sx = column(cell) * side;
    const double sy = y - row(cell) * side;
    Matrix m = mirrored ? Matrix(-scale, 0, 0, scale, x + side + sx, sy) : Matrix(scale, 0, 0, scale, x - sx, sy);
    g.beginBitmapFill(img, &m);
    g.drawRect(x, y, side, side);
}

void YsmarInfo::drawYsmarCropped(platform::Graphics& g, double x, double y, int cell) {
    const auto& img = getYsmarImage();
    Matrix m(1, 0, 0, 1, x - (column(cell) * CELL + 5), y - (row(cell) * CELL + 30));
    g.beginBitmapFill(img, &m);
    g.drawRect(x, y - 30, 70, CELL);
}

}  // namespace ysmar::ui
