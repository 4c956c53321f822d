/*
 * Maps linearly between the thumb's x and the battle frame rate: 16 at x = width, 48 at x = 0. A
 * drag turns the pointer into a rate for Main::setSpeed, then places the thumb from
 * BattleRenderer::FRAME_RATE.
 */
#include "saves/SpeedSlider.h"

#include "battle/BattleRenderer.h"
#include "shell/Main.h"

#include <algorithm>
#include <cmath>

namespace ysmar::ui {

SpeedSlider::SpeedSlider(int width, std::shared_ptr<Window> pauseWindow)
    : Slider(width, std::move(pauseWindow)) {
    thumb->setX(thumbX(WIDTH, BattleRenderer::FRAME_RATE));
}

double SpeedSlider::thumbX(int width, int frameRate) {
    return width - (frameRate - 16) * static_cast<double>(width) / 32;
}

int SpeedSlider::frameRateAt(int width, double x) {
    // Rounds to the nearest step: width 320 and x 100 give 220 * 32 / 320 = 22, so a rate of 38.
    const int g = static_cast<int>(std::floor((width - x) * 32 / width + 0.5));
    return std::clamp(g, 0, 32) + 16;
}

void SpeedSlider::drag(platform::MouseEvent& e) {
    if (!isDragging()) {
        return;
    }
    const double x = globalToLocal({e.stageX, e.stageY}).x - offX;
    Main::setSpeed(frameRateAt(WIDTH, x));
    thumb->setX(thumbX(WIDTH, BattleRenderer::FRAME_RATE));
}

}  // namespace ysmar::ui
