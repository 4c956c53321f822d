#pragma once

#include "ui/SlideList.h"

#include <array>
#include <functional>
#include <string>

namespace ysmar::ui {

// The new god's alignment: three pages (Evil, Neutral, Good) with the portrait, a
// description, a bonus and a penalty, and a button that chooses the page's alignment.
class SelectAlignment : public SlideList {
public:
    static const std::array<std::string, 3> ysmar_desc;
    static const std::array<std::string, 3> ysmar_bonus;
    static const std::array<std::string, 3> ysmar_penalty;

    explicit SelectAlignment(std::function<void(int)> onSelect);

    void drawFrame(platform::Sprite& page) override;
    void loadCur(platform::Sprite& page) override;
    int getMaxCur() const override { return 2; }
    virtual void appendText(const std::string& text, platform::Sprite& parent, double x, double y);
    virtual void doSelect();

    std::function<void(int)> onSelect;
};

}  // namespace ysmar::ui
