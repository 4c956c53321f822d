#pragma once

#include "platform/Event.h"
#include "platform/Sprite.h"
#include "shell/FrameSprite.h"
#include "ui/DialogBox.h"

#include <memory>

namespace ysmar::cutscenes {

// A gilded picture of a place that slides in from the right beside a dialogue box and
// fades away once the box begins to close. A picture of 0 or more is the middle band of a
// full-screen picture; a negative one is battle background -picture (-1, the disco, with
// its lights kept inside the frame).
class DialogBackground : public FrameSprite {
public:
    static constexpr int SLIDE_FRAMES = 20;
    static constexpr int FADE_FRAMES = 10;

    static std::shared_ptr<DialogBackground> create(int picture, const std::shared_ptr<ui::DialogBox>& dialog);

    DialogBackground(int picture, const std::shared_ptr<ui::DialogBox>& dialog);

    int ct() const { return ct_; }
    int ct2() const { return ct2_; }

protected:
    void enter_frame(platform::Event& e) override;

    std::weak_ptr<ui::DialogBox> dialog_;
    int picture_;
    int ct_ = 0;
    int ct2_ = FADE_FRAMES;
};

}  // namespace ysmar::cutscenes
