#pragma once

#include "ui/Slider.h"

namespace ysmar::ui {

// The battle speed slider of the options window: the thumb snaps to one of 33 places, from
// the slowest battle (48 frames a tick, at the left, "S") to the fastest (16, at the right,
// "F"); every move sets the speed and stores it at once.
class SpeedSlider : public Slider {
public:
    SpeedSlider(int width, std::shared_ptr<Window> pause);

    void drag(platform::MouseEvent& e) override;

    // The thumb's x for a battle speed (frames a tick), and the speed for a thumb x.
    static double thumbX(int width, int frameRate);
    static int frameRateAt(int width, double x);
};

}  // namespace ysmar::ui
