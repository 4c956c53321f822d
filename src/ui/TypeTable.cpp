/*
 * Draws the damage chart from EType::damage_table into the scrolling content: grid lines on a
 * 16-pixel pitch, each type's icon down the left, and a strong or weak mark in every cell whose
 * value lies outside 0.9 to 1.1. created() also builds a fixed header with the column icons, a
 * rotated row label and a legend, and stacks them above the content. A mouse-up on the grid or on
 * the header turns the local point into a cell index and opens a dialogue box that names the types
 * and draws their icons on its first line.
 */
#include "ui/TypeTable.h"

#include "model/EType.h"
#include "platform/Matrix.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/Frame.h"
#include "ui/Text.h"

#include <cmath>

namespace ysmar::ui {

using platform::MouseEvent;

namespace {

// N is the number of types, so the chart has N rows and N columns; type t's icon is passed to
// Main::drawCore as ICON + t, and STRONG and WEAK are the marks drawn in cells.
constexpr int N = 17;
constexpr int WEAK = 13;
constexpr int STRONG = 14;
constexpr int ICON = 15;

// The codes of the boxes: instant runs, colours 1 white, 2 red, 4 green, 5 gold.
const std::string kInstant(1, '\xC0');
// One character with code c; it follows kInstant in named and stands alone in the detail text.
std::string code(int c) {
    return std::string(1, static_cast<char>(c));
}
// Two blanks for an icon to cover, then the name in gold.
std::string named(int t) {
    // For t = 3 this gives kInstant, two blanks, code(5), kInstant, then type_names[3]; openBox
    // draws the icon at x 0.5 over the blanks.
    return kInstant + "  " + code(5) + kInstant + EType::type_names[t];
}

void openBox(const std::string& text, int lines, const std::vector<double>& icons) {
    auto box = Window::create<DialogBox>(text, DialogBox::Handler{}, true, 0, 30, lines);
    if (auto first = box->lineSprite(0)) {
        Main::drawCore(first->graphics(), icons);
    }
    Main::openMenuLater(box);
}

}  // namespace

// 288 = 16 for the icon column + 17 cells of 16 pixels.
TypeTable::TypeTable() : ScrollList(288, 288, true) {}

void TypeTable::created() {
    closeButton_->setX(closeButton_->x() + 8);

    auto& g = inner_->graphics();
    g.lineStyle(1, 0xFFFFFF, 0.9);
    // i runs 0 to 16, so the lines fall at 16, 32, ... 272; the closing right and bottom border at
    // 288 is drawn after the loop.
    for (int i = 0; i < N; ++i) {
        g.moveTo(16 + 16 * i, 16);
        g.lineTo(16 + 16 * i, 16 + 272);
        g.moveTo(16, 16 + 16 * i);
        g.lineTo(16 + 272, 16 + 16 * i);
    }
    g.moveTo(288, 16);
    g.lineTo(288, 16 + 273);
    g.moveTo(16, 288);
    g.lineTo(16 + 272, 288);
    g.noLineStyle();
    // Each row adds its icon at x 0.5, then a triple per marked cell. Example: a value of 2.0 at
    // row 3, column 5 gives (96.5, 64.5, STRONG); values from 0.9 to 1.1 get no mark and getDetail
    // opens nothing for them.
    std::vector<double> tiles;
    for (int r = 0; r < N; ++r) {
        tiles.insert(tiles.end(), {0.5, 16.0 * r + 16.5, double(ICON + r)});
        for (int c = 0; c < N; ++c) {
            double v = EType::damage_table[r][c];
            if (v > 1.1 || v < 0.9) {
                tiles.insert(tiles.end(), {16.0 * c + 16.5, 16.0 * r + 16.5, double(v > 1.1 ? STRONG : WEAK)});
            }
        }
    }
    Main::drawCore(g, tiles);
    // shared_from_this needs the table to be owned by a shared pointer, which Window::create
    // provides before created() runs; the listener gets a weak_ptr, which holds no ownership.
    std::weak_ptr<TypeTable> weak = std::static_pointer_cast<TypeTable>(shared_from_this());
    inner_->addEventListener(MouseEvent::MOUSE_UP, weak, &TypeTable::getDetail);

    // The fill matrix moves the background by -0.5 so its pattern lines up with the rectangle
    // drawn at -0.5.
    header_ = std::make_shared<platform::Sprite>();
    platform::Matrix m;
    m.translate(-0.5, -0.5);
    header_->graphics().beginBitmapFill(Frame::getBG(), &m, true);
    header_->graphics().drawRect(-0.5, -0.5, 290, 16);
    header_->graphics().endFill();
    Text::draw(header_->graphics(), {3.5, 3.5, 55});
    std::vector<double> icons;
    // Column icons share the grid's x positions (16c + 16.5), so getTypeDetail's (x - 16) / 16
    // finds the same column in the header as getDetail does in the grid.
    for (int c = 0; c < N; ++c) {
        icons.insert(icons.end(), {16.0 * c + 16.5, 0.5, double(ICON + c)});
    }
    Main::drawCore(header_->graphics(), icons);
    auto defender = std::make_shared<Text>(0xFFFFFF, 10, 288, 1, std::string("Defender"));
    defender->setY(-8);
    defender->setMouseEnabled(false);
    header_->addChild(defender);
    header_->addEventListener(MouseEvent::MOUSE_UP, weak, &TypeTable::getTypeDetail);

    // Rotated -90 degrees, the 184-wide label runs upwards along the left edge, its start placed
    // at y 184.
    attacker_ = std::make_shared<Text>(0xFFFFFF, 10, 184, 1, std::string("Attacker"));
    attacker_->setRotation(-90);
    attacker_->setX(-8);
    attacker_->setY(184);

    legend_ = std::make_shared<platform::Sprite>();
    legend_->setY(181);
    Frame::drawFrame(legend_->graphics(), 0, 0, 288, 22);
    Main::drawCore(legend_->graphics(), {3.5, 3.5, double(STRONG), 143.5, 3.5, double(WEAK)});
    legend_->addChild(Text::label("Effective", 20, 6));
    legend_->addChild(Text::label("Ineffective", 160, 6));

    // Back to front: content, legend, "Attacker", header, close button, scroll hint.
    addChildAt(legend_, 1);
    // Index 0 is the content, so these three sit above it in this order, with the header on top of
    // the label.
    addChildAt(attacker_, 2);
    addChildAt(header_, 3);
}

// The range check guards the index into type_names and the icon; getDetail passes row numbers that
// may be negative or N and over.
void TypeTable::getType(int t) {
    if (t < 0 || t >= N) {
        return;
    }
    openBox(named(t), 1, {0.5, -3.5, double(ICON + t)});
}

// Returns without action while isMoving() is true. Example: a header x of 40 gives floor(24 / 16)
// = 1, type 1; x 10 gives -1, which getType ignores.
void TypeTable::getTypeDetail(MouseEvent& e) {
    if (isMoving()) {
        return;
    }
    Main::playSFX("click");
    auto p = header_->globalToLocal({e.stageX, e.stageY});
    getType(static_cast<int>(std::floor((p.x - 16) / 16)));
}

// Example: local (40, 70) gives column 1 and row floor(54 / 16) = 3. A negative column is the icon
// column, so the row's type is shown alone.
void TypeTable::getDetail(MouseEvent& e) {
    if (isMoving()) {
        return;
    }
    Main::playSFX("click");
    auto p = inner_->globalToLocal({e.stageX, e.stageY});
    int c = static_cast<int>(std::floor((p.x - 16) / 16));
    int r = static_cast<int>(std::floor((p.y - 16) / 16));
    if (c < 0) {
        getType(r);
        return;
    }
    if (c >= N || r < 0 || r >= N) {
        return;
    }
    double v = EType::damage_table[r][c];
    if (v > 1.1 || v < 0.9) {
        bool strong = v > 1.1;
        // Two lines: the row's type is effective (colour 4) or ineffective (colour 2) against the
        // column's type; the second icon is placed lower and to the right for the second line.
        std::string text = named(r) + code(1) + " is " + code(strong ? 4 : 2) + (strong ? "effective" : "ineffective") +
                           code(1) + "\nagainst " + named(c);
        openBox(text, 2, {0.5, -3.5, double(ICON + r), 80.5, 10.5, double(ICON + c)});
    }
}

}  // namespace ysmar::ui
