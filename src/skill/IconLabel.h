#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Sprite.h"
#include "ui/Text.h"

namespace ysmar::skill {

// The colours of the numbers drawn over skill and spell icons.
inline constexpr std::uint32_t COST_COLOUR = 0x66BBFF;
inline constexpr std::uint32_t LEVEL_COLOUR = 0xD299FE;

// A number written over an icon (its mana cost or spell level): a line of the bitmap font
// at (x, y) that lets the mouse through to the icon below, added to the parent.
std::shared_ptr<ui::Text> addIconLabel(platform::Sprite& parent, std::uint32_t colour, int width, int align,
                                       const std::string& text, int x, int y);

// The mana cost under an icon of 32 pixels: right-aligned in 29 pixels, one row below.
std::shared_ptr<ui::Text> addCostLabel(platform::Sprite& parent, const std::string& cost, int x, int y);

}  // namespace ysmar::skill
