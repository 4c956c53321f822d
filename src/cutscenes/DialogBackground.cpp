/*
 * Draws a half-size crop of one of two picture sheets inside a gilded frame. On each frame it
 * slides in from x 320, and once its dialogue box is closing or gone it fades out over FADE_FRAMES
 * and removes itself from its parent. The box is held only weakly.
 */
#include "cutscenes/DialogBackground.h"

#include "battle/BattleRenderer.h"
#include "shell/MainMenu.h"
#include "ui/Frame.h"
#include "world/quest/DiscoLights.h"

#include <algorithm>

namespace ysmar::cutscenes {

using platform::Event;

DialogBackground::DialogBackground(int picture, const std::shared_ptr<ui::DialogBox>& dialog)
    : dialog_(dialog), picture_(picture) {
    // The picture at half size in (3, 3, 160, 80): 320 by 160 pixels of its sheet.
    std::shared_ptr<platform::BitmapData> image;
    double sx = 0, sy = 0;
    if (picture < 0) {
        image = BattleRenderer::getBackgroundImage();
        // Both sheets are read as columns of 320-pixel cells, with at least one column even when
        // the image is narrower.
        const int columns = std::max(1, image->width() / 320);
        // Battle backgrounds are cells 160 tall. Example: picture -5 on a 960-wide sheet gives 3
        // columns, sx 640 and sy 160.
        const int n = -picture;
        sx = (n % columns) * 320.0;
        sy = (n / columns) * 160.0;
    } else {
        image = MainMenu::getBackgroundImage();
        const int columns = std::max(1, image->width() / 320);
        sx = (picture % columns) * 320.0;
        // Full-screen pictures are 224 tall; adding 32 skips the top band, leaving the 160 rows of
        // the middle.
        sy = (picture / columns) * 224.0 + 32;
    }
    // Halves the image and shifts it so that the cell's corner lands at (3, 3); the 320 by 160
    // cell fills the 160 by 80 rectangle.
    platform::Matrix m(0.5, 0, 0, 0.5, 3 - sx / 2, 3 - sy / 2);
    graphics().beginBitmapFill(image, &m);
    graphics().drawRect(3, 3, 160, 80);
    graphics().endFill();
    ui::Frame::drawGilded(graphics(), 0, 0, 165, 85);
    setX(320);
    setY(44);
}

std::shared_ptr<DialogBackground> DialogBackground::create(int picture, const std::shared_ptr<ui::DialogBox>& dialog) {
    auto bg = std::make_shared<DialogBackground>(picture, dialog);
    if (picture == -1) {
        // Picture -1 gets disco lights, masked to the picture's rectangle so they stay inside the
        // frame.
        auto lights = std::make_shared<world::quest::DiscoLights>(0.15);
        lights->setScaleX(0.5);
        lights->setScaleY(0.5);
        lights->setX(83);
        lights->setY(43);
        bg->addChild(lights);
        auto mask = std::make_shared<platform::Sprite>();
        mask->graphics().beginFill(0xFFFFFF);
        mask->graphics().drawRect(3, 3, 160, 80);
        mask->graphics().endFill();
        bg->addChild(mask);
        lights->setMask(mask);
    }
    return bg;
}

void DialogBackground::enter_frame(Event& e) {
    // Keeps this object alive while it removes itself from its parent.
    auto self = shared_from_this();
    ct_ += 1;
    if (ct_ <= SLIDE_FRAMES) {
        // Over 20 frames at 15 pixels each, x goes from 305 down to 20 and then stays there.
        setX(320 - 15 * ct_);
    }
    auto dialog = dialog_.lock();
    // A box that is gone has closed too.
    const bool closing = !dialog || dialog->isClosing();
    // ct2_ counts from FADE_FRAMES to 0 only once: alpha runs 0.9, 0.8 … 0, and at 0 the sprite is
    // destroyed and detached.
    if (closing && ct2_ > 0) {
        ct2_ -= 1;
        setAlpha(ct2_ / double(FADE_FRAMES));
        if (ct2_ == 0) {
            destroy(e);
            if (auto p = parent()) {
                p->removeChild(self);
            }
        }
    }
}

}  // namespace ysmar::cutscenes
