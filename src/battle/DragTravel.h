#pragma once

#include <cmath>
#include <functional>
#include <memory>

#include "platform/MouseEvent.h"
#include "platform/Point.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "shell/Main.h"

namespace ysmar::drag {

// What the drag icons share: a press that travels less than THRESHOLD pixels of the game
// screen is a click; hotbar places are 32 pixels wide, eight in one row.
inline constexpr double THRESHOLD = 16;
inline constexpr int SLOT = 32;
inline constexpr int SLOTS = 8;

// A stage point in the coordinates of the scaled game screen (Main.inner).
inline platform::Point onScreen(double stageX, double stageY) {
    if (Main::instance != nullptr && Main::instance->inner != nullptr) {
        return Main::instance->inner->globalToLocal({stageX, stageY});
    }
    return {stageX, stageY};
}

// The icon takes the game screen's scale and rotation, goes to the pointer and follows it,
// centred; returns the start point on the game screen.
inline platform::Point begin(platform::Sprite& icon, const platform::MouseEvent& e) {
    if (Main::instance != nullptr && Main::instance->inner != nullptr) {
        const auto& inner = *Main::instance->inner;
        icon.setScaleX(inner.scaleX());
        icon.setScaleY(inner.scaleX());
        icon.setRotation(inner.rotation());
    }
    icon.setX(e.stageX);
    icon.setY(e.stageY);
    icon.startDrag(true);
    return onScreen(e.stageX, e.stageY);
}

// Adds the travel of this move to `moved`; true when it has just reached the threshold and
// the press has become a drag.
inline bool travel(double& moved, platform::Point& last, const platform::MouseEvent& e) {
    if (moved >= THRESHOLD) {
        return false;
    }
    const auto p = onScreen(e.stageX, e.stageY);
    moved += std::abs(p.x - last.x) + std::abs(p.y - last.y);
    last = p;
    return moved >= THRESHOLD;
}

// The hotbar place under a stage point, or -1 off the bar.
inline int slotAt(const platform::DisplayObject& hotbar, double stageX, double stageY) {
    const auto p = hotbar.globalToLocal({stageX, stageY});
    const int column = static_cast<int>(std::floor(p.x / SLOT));
    const int row = static_cast<int>(std::floor(p.y / SLOT));
    return column >= 0 && column < SLOTS && row == 0 ? column : -1;
}

}  // namespace ysmar::drag
