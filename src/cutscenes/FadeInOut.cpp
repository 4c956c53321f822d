/*
 * A fade that keeps itself alive: start registers the object on the target's ENTER_FRAME together
 * with its own shared pointer, and each step locks the weakly held target and does nothing once it
 * is gone. Fading in counts ct_ up from 0 to 48. Fading out counts down from 96, either when
 * started directly or in a second object handed over at the end of a fade-in.
 */
#include "cutscenes/FadeInOut.h"

#include "shell/Main.h"

namespace ysmar::cutscenes {

using platform::Event;

FadeInOut::FadeInOut(const std::shared_ptr<platform::DisplayObject>& target, bool fadeIn, bool fade_out)
    : ct_(fadeIn ? 0 : 2 * FRAMES), target_(target), fade_out_(fade_out) {
    target->setAlpha(fadeIn ? 0 : 1);
}

std::shared_ptr<FadeInOut> FadeInOut::start(const std::shared_ptr<platform::DisplayObject>& target, bool fadeIn,
                                            bool fade_out) {
    auto fade = std::make_shared<FadeInOut>(target, fadeIn, fade_out);
    if (fadeIn) {
        target->addEventListener(Event::ENTER_FRAME, fade, &FadeInOut::fadeIn);
    } else {
        target->addEventListener(Event::ENTER_FRAME, fade, &FadeInOut::fadeOut);
    }
    return fade;
}

void FadeInOut::fadeIn(Event&) {
    // Keeps the object alive while it removes its own listener.
    auto self = shared_from_this();
    auto target = target_.lock();
    if (!target) {
        return;
    }
    ct_ += 1;
    target->setAlpha(ct_ / double(FRAMES));
    if (ct_ < FRAMES) {
        return;
    }
    target->removeEventListener(Event::ENTER_FRAME, this, &FadeInOut::fadeIn);
    if (fade_out_) {
        // The new object resets alpha to 1 and starts from 96.
        start(target, false);
        Main::hideFirst();
    }
}

void FadeInOut::fadeOut(Event&) {
    auto self = shared_from_this();
    auto target = target_.lock();
    if (!target) {
        return;
    }
    ct_ -= 1;
    // Values above 1 show as fully opaque: the first 48 frames hold the object.
    target->setAlpha(ct_ / double(FRAMES));
    // Any fade-out plays this music at ct_ 48 and closes every window at 24, including one started
    // directly with fadeIn false. At 0 it hides the target and stops.
    if (ct_ == FRAMES) {
        Main::playBGM("Cutscene5");
    } else if (ct_ == FRAMES / 2) {
        Main::closeAll();
    } else if (ct_ <= 0) {
        target->setVisible(false);
        target->removeEventListener(Event::ENTER_FRAME, this, &FadeInOut::fadeOut);
    }
}

}  // namespace ysmar::cutscenes
