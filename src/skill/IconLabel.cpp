/*
 * Creates bitmap-font labels for numbers over icons, positions them, turns off their mouse
 * handling and adds them to the given sprite; addCostLabel fixes the colour, width, alignment and
 * a 19 pixel drop.
 */
#include "skill/IconLabel.h"

namespace ysmar::skill {

std::shared_ptr<ui::Text> addIconLabel(platform::Sprite& parent, std::uint32_t colour, int width, int align,
                                       const std::string& text, int x, int y) {
    auto label = std::make_shared<ui::Text>(colour, 10, width, align, text);
    label->setX(x);
    label->setY(y);
    label->setMouseEnabled(false);
    parent.addChild(label);
    return label;
}

std::shared_ptr<ui::Text> addCostLabel(platform::Sprite& parent, const std::string& cost, int x, int y) {
    return addIconLabel(parent, COST_COLOUR, 29, 2, cost, x, y + 19);
}

}  // namespace ysmar::skill
