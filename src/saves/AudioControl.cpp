/*
 * Builds a five-bar volume control and drives it from the mouse: a press registers move and
 * release listeners on the stage, so a drag keeps tracking past the control until release, and
 * each move reports count/5 only when the lit count changes. init and destroy follow the control
 * onto and off the stage.
 */
#include "saves/AudioControl.h"

#include "shell/Main.h"
#include "ui/Frame.h"

#include <algorithm>
#include <cmath>

namespace ysmar::ui {

using platform::Event;
using platform::MouseEvent;

AudioControl::AudioControl(double volume, Update update) : updateVol(std::move(update)) {
    // An almost invisible area that takes the mouse between and above the bars.
    graphics().beginFill(0x000000, 0.01);
    graphics().drawRect(-2.5, -2.5, 60, 22);
    graphics().endFill();
    // Rounds to the nearest fifth: volume 0.5 gives floor(3.0) = 3 bars, and 0.45 gives
    // floor(2.75) = 2; values outside 0 to 1 clamp to 0 or 5 bars.
    vol = std::clamp(static_cast<int>(std::floor(volume * 5 + 0.5)), 0, 5);
    for (int i = 0; i < 5; ++i) {
        const int hgt = 3 * i + 3;
        auto bar = std::make_shared<platform::Sprite>();
        bar->graphics().beginFill(0xEAEAEA, 1);
        bar->graphics().drawRect(12 * i + 0.5, 16 - hgt + 0.5, 6, hgt);
        bar->graphics().endFill();
        // The frames go on the control's own graphics, so they stay drawn when a bar is hidden.
        Frame::drawFrame(graphics(), 12 * i - 3, 13 - hgt, 12, hgt + 6, true);
        bar->setVisible(vol >= i + 1);
        bars[static_cast<std::size_t>(i)] = bar;
    }
}

AudioControl::~AudioControl() = default;

std::shared_ptr<AudioControl> AudioControl::create(double volume, Update update) {
    auto c = std::make_shared<AudioControl>(volume, std::move(update));
    c->setUp();
    return c;
}

void AudioControl::setUp() {
    for (const auto& bar : bars) {
        addChild(bar);
    }
    addEventListener(Event::ADDED_TO_STAGE, this, &AudioControl::init);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &AudioControl::destroy);
    // A control already on a stage gets no ADDED_TO_STAGE, so init runs directly.
    if (stage()) {
        Event e(Event::ADDED_TO_STAGE);
        init(e);
    }
}

void AudioControl::init(Event&) {
    addEventListener(MouseEvent::MOUSE_DOWN, this, &AudioControl::mouse_down);
}

void AudioControl::destroy(Event&) {
    removeEventListener(MouseEvent::MOUSE_DOWN, this, &AudioControl::mouse_down);
    stopListening();
}

void AudioControl::stopListening() {
    if (auto s = listening_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &AudioControl::mouse_up);
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &AudioControl::mouse_move);
    }
    listening_.reset();
}

int AudioControl::barsAt(double x) {
    // n bars light once x reaches 12n - 9: x = 2.9 gives 0, x = 3 gives 1, x = 15 gives 2, and
    // anything from 51 on gives 5.
    return std::clamp(static_cast<int>(std::floor((x - 3) / 12)) + 1, 0, 5);
}

void AudioControl::mouse_down(MouseEvent& e) {
    if (auto s = stage()) {
        std::weak_ptr<AudioControl> self = std::static_pointer_cast<AudioControl>(shared_from_this());
        s->addEventListener(MouseEvent::MOUSE_UP, self, &AudioControl::mouse_up);
        s->addEventListener(MouseEvent::MOUSE_MOVE, self, &AudioControl::mouse_move);
        listening_ = s;
    }
    // The press alone sets the volume, before any move arrives.
    mouse_move(e);
}

void AudioControl::mouse_move(MouseEvent& e) {
    const int n = barsAt(globalToLocal({e.stageX, e.stageY}).x);
    if (n == vol) {
        return;
    }
    vol = n;
    for (int i = 0; i < 5; ++i) {
        bars[static_cast<std::size_t>(i)]->setVisible(n >= i + 1);
    }
    if (updateVol) {
        updateVol(n / 5.0);
    }
}

void AudioControl::mouse_up(MouseEvent& e) {
    // The release is the drag's last position: a quick hand lets go past its last move.
    if (listening_.lock()) {
        mouse_move(e);
    }
    stopListening();
    Main::playSFX("click");
}

}  // namespace ysmar::ui
