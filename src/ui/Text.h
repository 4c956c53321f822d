#pragma once

#include "platform/DisplayObject.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ysmar::ui {

// One line of the 10 by 10 bitmap font, coloured by a colour transform and scaled by
// size / 10. Glyph i of the font sheet shows character 33 + i; lower codes are blanks.
class Text : public platform::Sprite {
public:
    static inline std::shared_ptr<platform::Tilesheet> tilesheet;

    // align: 0 left, 1 centre, 2 right within the width.
    Text(std::uint32_t colour, int size, int width, int align = 1,
         const std::optional<std::string>& text = {});

    virtual void setText(const std::string& s, bool keep = false);
    virtual int length() const { return len_; }
    // The code of the i-th drawn glyph (blanks are not counted); 33 out of range.
    virtual int charAt(int i) const;
    virtual void append(const std::string& s);
    virtual void appendChar(int code);
    virtual void setColor(std::uint32_t colour);

    int layoutWidth() const { return w_; }
    int textAlign() const { return align_; }
    const std::vector<double>& tileData() const { return data_; }

    // A left-aligned line of size 10 at (x, y): the labels of the dialogs.
    static std::shared_ptr<Text> label(const std::string& s, double x, double y, std::uint32_t colour = 0xFFFFFF);

    static void initTilesheet();
    static void _setColor(platform::DisplayObject& object, std::uint32_t colour);
    // Whether a stage point lies on the text's line, with the hit box widened to `size`
    // pixels high and at least minLen characters long, shifted by `shift` characters.
    static bool containsPoint(const Text& text, double x, double y, int size = 10, int minLen = 0,
                              int shift = 0);
    static void draw(platform::Graphics& g, const std::vector<double>& data, int flags = 0,
                     bool smooth = false);
    static void drawOnTop(platform::Graphics& g, const std::vector<double>& data, int flags = 0,
                          bool smooth = false);

protected:
    void redraw();

    int w_ = 0;
    int align_ = 1;
    int len_ = 0;
    bool hasData_ = false;
    std::vector<double> data_;
};

}  // namespace ysmar::ui
