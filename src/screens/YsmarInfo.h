#pragma once

#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/MouseEvent.h"
#include "platform/Tilesheet.h"
#include "ui/Window.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ysmar {
class Ysmar;
}

namespace ysmar::ui {

class Text;

// The player god's status window: portrait, name, the mana split, skill, alignment, the
// link to the spell book with the unspent spell points, title, level and experience,
// follower count, gold and the story's current objective.
//
// Its statics draw the god portraits of "data/ysmars.png": square cells of 100 by 100,
// numbered row by row. A god's own portrait is cell gender x 3 + alignment; the rival's are
// 6 to 11 and the other gods of the story follow from 12. The sheet is loaded at the first
// use.
class YsmarInfo : public Window {
public:
    static constexpr int CELL = 100;
    // The objective's lines hold at most this many characters.
    static constexpr int OBJECTIVE_WIDTH = 27;

    std::shared_ptr<Ysmar> ysmar;
    std::shared_ptr<Text> skills;

    explicit YsmarInfo(std::shared_ptr<Ysmar> ysmar);
    void created() override;

    // The objective over at most two lines: split at the last blank at or before the width,
    // the second line also ending at a blank when the rest is too long (a word longer than
    // a line is cut).
    static std::array<std::string, 2> objectiveLines(const std::string& text);

    static inline std::shared_ptr<platform::BitmapData> ysmar_img;
    static inline std::shared_ptr<platform::Tilesheet> ysmars;

    static const std::shared_ptr<platform::BitmapData>& getYsmarImage();
    // (x, y, cell) triples, each cell unscaled with its top-left corner at (x, y).
    static void drawYsmar(platform::Graphics& g, const std::vector<double>& data);
    // The cell mirrored left to right into the square (x, y, 100, 100).
    static void drawYsmarRev(platform::Graphics& g, double x, double y, int cell);
    // The cell scaled into the square (x, y, 100 x scale, 100 x scale), optionally mirrored.
    static void drawYsmarScaled(platform::Graphics& g, double x, double y, int cell, double scale,
                                bool mirrored = false);
    // A 70 by 100 window of the cell (its columns 5 to 74) whose pixel (5, 30) lands on (x, y).
    static void drawYsmarCropped(platform::Graphics& g, double x, double y, int cell);

    // The column and row of a cell on the sheet.
    static int column(int cell);
    static int row(int cell);

protected:
    void mouse_up(platform::MouseEvent& e) override;
};

}  // namespace ysmar::ui
