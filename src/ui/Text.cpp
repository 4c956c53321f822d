/*
 * Renders one line of the bitmap font as tiles. Each glyph is three doubles in data_ (x, y, tile
 * index), which drawTiles consumes. setText lays them out from the alignment, append and
 * appendChar add them after the last cell, and containsPoint rebuilds the same layout to hit-test
 * a point. The tilesheet is built once, cutting the font image into 10-pixel cells. Colour is
 * applied as a colour-transform multiplier on the font image.
 */
#include "ui/Text.h"

#include "platform/ColorTransform.h"
#include "shell/Main.h"

#include <cmath>

namespace ysmar::ui {

Text::Text(std::uint32_t colour, int size, int width, int align, const std::optional<std::string>& text) {
    _setColor(*this, colour);
    initTilesheet();
    // Size 20 gives scale 2; the width is divided by it so alignment works in unscaled font units:
    // width 60 becomes w_ 30.
    double scale = size / 10.0;
    setScaleY(scale);
    setScaleX(scale);
    w_ = static_cast<int>(width / scale);
    align_ = align;
    if (text) {
        setText(*text);
    }
}

std::shared_ptr<Text> Text::label(const std::string& s, double x, double y, std::uint32_t colour) {
    auto t = std::make_shared<Text>(colour, 10, 0, 0, s);
    t->setX(x);
    t->setY(y);
    return t;
}

void Text::initTilesheet() {
    if (tilesheet) {
        return;
    }
    auto image = Main::loadImage("data/font.png", 1020, 10);
    tilesheet = std::make_shared<platform::Tilesheet>(image);
    // A 1020-pixel-wide image yields 102 cells, for codes 33 to 134.
    int cells = image->width() / 10;
    for (int i = 0; i < cells; ++i) {
        tilesheet->addTileRect({10.0 * i, 0, 10, 10});
    }
}

void Text::_setColor(platform::DisplayObject& object, std::uint32_t colour) {
    // Each byte becomes a channel multiplier: 0xFF8000 gives about (1, 0.5, 0) with alpha 1.
    object.setColorTransform(platform::ColorTransform(
        ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0, 1));
}

void Text::setText(const std::string& s, bool keep) {
    len_ = static_cast<int>(s.size());
    int x = 0;
    if (align_ == 1) {
        // With w_ 30 and one character, centring starts at 10 and right alignment at 20; text
        // wider than w_ starts at a negative x.
        x = (w_ - 10 * len_) >> 1;
    } else if (align_ != 0) {
        x = w_ - 10 * len_;
    }
    data_.clear();
    hasData_ = true;
    // Spaces and control codes add no tile but still advance 10 pixels, so each byte of the string
    // keeps its own cell.
    for (unsigned char c : s) {
        if (c >= 33) {
            data_.insert(data_.end(), {x + 0.5, 0.5, double(c - 33)});
        }
        x += 10;
    }
    // With keep, the new tiles are drawn over whatever the graphics already hold.
    if (!keep) {
        graphics().clear();
    }
    drawOnTop(graphics(), data_);
}

int Text::charAt(int i) const {
    // The index counts tiles, not characters: blanks have no entry.
    if (i < 0 || 3 * static_cast<std::size_t>(i) + 2 >= data_.size()) {
        return 33;
    }
    return static_cast<int>(std::floor(data_[3 * i + 2])) + 33;
}

void Text::append(const std::string& s) {
    if (!hasData_) {
        setText(s);
        return;
    }
    int x = 10 * len_;
    for (unsigned char c : s) {
        if (c >= 33) {
            data_.insert(data_.end(), {x + 0.5, 0.5, double(c - 33)});
        }
        x += 10;
    }
    len_ += static_cast<int>(s.size());
    // redraw clears and redraws all the tiles, which drops anything drawn earlier with keep.
    redraw();
}

void Text::appendChar(int code) {
    if (!hasData_) {
        // With no line laid out yet, setText is used, so the alignment applies.
        setText(std::string(1, static_cast<char>(code)));
        return;
    }
    if (code > 32) {
        data_.insert(data_.end(), {10.0 * len_ + 0.5, 0.5, double(code - 33)});
    }
    len_ += 1;
    redraw();
}

void Text::setColor(std::uint32_t colour) {
    _setColor(*this, colour);
}

void Text::redraw() {
    draw(graphics(), data_);
}

bool Text::containsPoint(const Text& text, double x, double y, int size, int minLen, int shift) {
    // The point is shifted by the same alignment offset setText used. With w_ 30, right alignment
    // and L 1, x moves by 20; size 20 gives o 5, accepting y from -5 to 15.
    auto p = text.globalToLocal({x, y});
    int L = std::max(text.len_, minLen);
    p.x -= 10.0 * shift;
    if (text.align_ != 0) {
        p.x -= (text.align_ == 1 ? 0.5 : 1.0) * (text.w_ - 10 * L);
    }
    double o = (size - 10) * 0.5;
    return p.x >= 0 && p.x <= 10 * L && p.y >= -o && p.y <= o + 10;
}

void Text::draw(platform::Graphics& g, const std::vector<double>& data, int flags, bool smooth) {
    g.clear();
    drawOnTop(g, data, flags, smooth);
}

void Text::drawOnTop(platform::Graphics& g, const std::vector<double>& data, int flags, bool smooth) {
    initTilesheet();
    if (!data.empty()) {
        g.drawTiles(tilesheet, data, smooth, flags);
    }
}

}  // namespace ysmar::ui
