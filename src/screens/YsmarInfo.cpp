/*
 * Builds the player god's status window and draws god portraits from one shared sheet. created()
 * lays out the labels, the mana slider, the experience bar and the objective, which objectiveLines
 * splits. mouse_up opens the spell book when the "Manage Spells" label is clicked, and passes that
 * label so the book can rewrite it. The drawing statics all go through getYsmarImage, which loads
 * the sheet and its tiles on first call. column and row place a cell number on the sheet, and each
 * draw sets a bitmap-fill matrix so that cell shows inside the drawn rectangle.
 */
#include "screens/YsmarInfo.h"

#include "battle/ManaSlider.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "screens/FollowerInfo.h"
#include "screens/SpellSelect.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

#include <algorithm>

namespace ysmar::ui {

using platform::Matrix;

YsmarInfo::YsmarInfo(std::shared_ptr<Ysmar> ysmar) : Window(280, 164, 1, true, 2, true), ysmar(std::move(ysmar)) {}

std::array<std::string, 2> YsmarInfo::objectiveLines(const std::string& text) {
    const auto n = static_cast<std::size_t>(OBJECTIVE_WIDTH);
    // The line up to the last blank at or before the width; a word longer than the line is
    // cut where the line ends. Returns the line and where the rest begins.
    const auto cut = [n](const std::string& s) -> std::pair<std::string, std::size_t> {
        if (s.size() <= n) {
            return {s, s.size()};
        }
        // rfind starts at index n, so a blank right after 27 characters still counts. For a
        // 40-character text with blanks at 20 and 27, the line is the first 27 characters and the
        // rest begins at 28.
        const std::size_t blank = s.rfind(' ', n);
        // A blank only at index 0 would give an empty line, so the word is cut hard at the width
        // instead.
        if (blank == std::string::npos || blank == 0) {
            return {s.substr(0, n), n};
        }
        return {s.substr(0, blank), blank + 1};
    };
    auto [first, rest] = cut(text);
    if (rest >= text.size()) {
        return {first, ""};
    }
    // Whatever does not fit on the second line is dropped.
    return {first, cut(text.substr(rest)).first};
}

void YsmarInfo::created() {
    const Ysmar& god = *ysmar;
    auto portrait = std::make_shared<platform::Sprite>();
    portrait->setX(4);
    portrait->setY(4);
    Frame::drawFrame(portrait->graphics(), 0, 0, 76, 76, true, 0x000000, 0.5);
    // The god's own cell is gender x 3 + alignment.
    drawYsmarCropped(portrait->graphics(), 3.5, 3.5, god.gender * 3 + god.alignment);
    addChildAt(portrait, 0);
    addChild(Text::label("NAME: " + god.name, 84, 9));
    addChild(Text::label("MP:", 84, 23));
    // shared_from_this needs the window to be owned by a shared_ptr already, so this only works
    // once the window has been created through Window::create.
    auto slider = ManaSlider::create(ysmar, 150, std::static_pointer_cast<Window>(shared_from_this()));
    slider->setX(124);
    slider->setY(25);
    addChild(slider);
    addChild(Text::label("SKILL: " + Main::oneDecimal(god.skl), 84, 38));
    const auto& names = FollowerType::alignment_names;
    // An alignment outside the names table shows as an empty name.
    const std::string alignment =
        god.alignment >= 0 && static_cast<std::size_t>(god.alignment) < names.size()
            ? names[static_cast<std::size_t>(god.alignment)]
            : std::string();
    addChild(Text::label("ALIGNMENT: " + alignment, 84, 53));
    // Kept as a member so that mouse_up can hit-test it and the spell book can rewrite its count.
    skills = Text::label("Manage Spells (" + std::to_string(god.spellsAvailable()) + ")", 84, 66, Main::LINK_COLOR);
    addChild(skills);
    addChild(Text::label("TITLE: " + map::MapPoint::getTitle(), 4, 84));
    addChild(Text::label("LVL " + FollowerInfo::padZero(god.level + 1) + ":", 4, 98));
    const int next = Ysmar::experienceToNextLevel(god.level);
    // The bar shows progress within the current level. With previous 100, next 300 and exp 200 it
    // is (200-100)/200 = 0.5. Experience is capped at next, and if next is not above previous the
    // bar is full.
    const int previous = god.level == 0 ? 0 : Ysmar::experienceToNextLevel(god.level - 1);
    const double fraction =
        next > previous ? static_cast<double>(std::min(god.exp, next) - previous) / (next - previous) : 1.0;
    FollowerInfo::addBarEXP(*this, 84, 98, 180, Main::addCommas(god.exp) + "/" + Main::addCommas(next),
              std::clamp(fraction, 0.0, 1.0));
    // The count covers the team, the reserves and the list together.
    const std::size_t followers = Main::player_team.size() + Main::player_reserves.size() + Main::player_list.size();
    addChild(Text::label("# Followers: " + std::to_string(followers), 4, 113));
    Main::drawCore(graphics(), {188.5, 110.5, 35});
    addChild(Text::label(Main::addCommas(Main::gold), 206, 113, Main::LINK_COLOR));
    addChild(Text::label("Current Objective:", 4, 127));
    const auto lines = objectiveLines(map::MapPoint::getCurrentObjective());
    addChild(Text::label(lines[0], 4, 139));
    if (!lines[1].empty()) {
        addChild(Text::label(lines[1], 4, 151));
    }
}

void YsmarInfo::mouse_up(platform::MouseEvent& e) {
    if (isModal() && isPaused()) {
        return;
    }
    // The click is handled here and not passed on. The book opens later, with the label it must
    // update.
    if (skills && !isClosing() && Text::containsPoint(*skills, e.stageX, e.stageY, 32)) {
        Main::playSFX("click");
        Main::openMenuLater(Window::create<SpellSelect>(ysmar, skills));
        return;
    }
    Window::mouse_up(e);
}

const std::shared_ptr<platform::BitmapData>& YsmarInfo::getYsmarImage() {
    if (!ysmar_img) {
        // Each tile rectangle is added row by row, so a tile's index equals its cell number for
        // drawTiles.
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
    // The floor of 1 avoids dividing by zero when the sheet is narrower than one cell.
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
    // With x scale -1, the cell's left edge maps to x + 100 and its right edge to x. Cell 4 on a
    // three-column sheet gives column 1 and row 1, so tx = x + 200 and ty = y - 100.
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
    // Unmirrored, the image point (column x 100, row x 100) maps to (x, y). When mirrored, the
    // same cell is flipped into the square.
    Matrix m = mirrored ? Matrix(-scale, 0, 0, scale, x + side + sx, sy) : Matrix(scale, 0, 0, scale, x - sx, sy);
    g.beginBitmapFill(img, &m);
    g.drawRect(x, y, side, side);
}

void YsmarInfo::drawYsmarCropped(platform::Graphics& g, double x, double y, int cell) {
    const auto& img = getYsmarImage();
    // The image point (column x 100 + 5, row x 100 + 30) lands on (x, y). The rectangle starts 30
    // above y, so it shows the full height of the cell.
    Matrix m(1, 0, 0, 1, x - (column(cell) * CELL + 5), y - (row(cell) * CELL + 30));
    g.beginBitmapFill(img, &m);
    g.drawRect(x, y - 30, 70, CELL);
}

}  // namespace ysmar::ui
