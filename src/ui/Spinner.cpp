/*
 * A bounded integer counter with arrow buttons and hold-to-repeat. create wires the children and
 * listeners once the spinner is owned by a shared pointer. A press on an arrow goes through press,
 * which steps once and starts the wait counter; enter_frame counts wait up to 10 and from then on
 * steps every frame in the held direction. The stage's mouse-up, listened to only while on the
 * stage, clears both. Every change goes through changed, which redraws the number and calls
 * onChange.
 */
#include "ui/Spinner.h"

#include "shell/Main.h"

#include <string>

namespace ysmar::ui {

using platform::Event;
using platform::MouseEvent;

Spinner::Spinner(int minValue, int maxValue, int value) : min(minValue), max(maxValue), val(value) {
    text = std::make_shared<Text>(0xFFFFFF, 20, 60, 2, std::to_string(val));
    text->setY(16);
    up_ = Button::create(std::string(1, static_cast<char>(127)), nullptr);
    up_->setX(72);
    up_->setY(4);
    down_ = Button::create(std::string(1, static_cast<char>(128)), nullptr);
    down_->setX(72);
    down_->setY(30);
}

Spinner::~Spinner() = default;

std::shared_ptr<Spinner> Spinner::create(int min, int max, int value) {
    auto s = std::make_shared<Spinner>(min, max, value);
    s->addChild(s->text);
    s->addChild(s->up_);
    s->addChild(s->down_);
    std::weak_ptr<Spinner> weak = s;
    s->up_->addEventListener(MouseEvent::MOUSE_DOWN, weak, &Spinner::up);
    s->down_->addEventListener(MouseEvent::MOUSE_DOWN, weak, &Spinner::down);
    // The spinner's own stage events take a raw pointer: the spinner holds these listeners itself.
    s->addEventListener(Event::ADDED_TO_STAGE, s.get(), &Spinner::init);
    s->addEventListener(Event::REMOVED_FROM_STAGE, s.get(), &Spinner::destroy);
    return s;
}

void Spinner::init(Event& e) {
    // Clearing first keeps a second add-to-stage from registering enter_frame and mouse_up twice.
    destroy(e);
    std::weak_ptr<Spinner> weak = std::static_pointer_cast<Spinner>(shared_from_this());
    addEventListener(Event::ENTER_FRAME, weak, &Spinner::enter_frame);
    if (auto s = stage()) {
        // The release is heard on the stage, not on the arrow, so letting go anywhere stops the
        // repeat.
        s->addEventListener(MouseEvent::MOUSE_UP, weak, &Spinner::mouse_up);
        listening_ = s;
    }
}

void Spinner::destroy(Event&) {
    removeEventListener(Event::ENTER_FRAME, this, &Spinner::enter_frame);
    if (auto s = listening_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &Spinner::mouse_up);
    }
    listening_.reset();
}

void Spinner::changed() {
    text->setText(std::to_string(val));
    if (onChange) {
        // The copy lets the handler replace or clear onChange while it runs.
        auto report = onChange;
        report(*this);
    }
}

void Spinner::setValue(int v) {
    val = v;
    changed();
}

void Spinner::valUp() {
    if (val < max) {
        ++val;
        changed();
    }
}

void Spinner::valDown() {
    if (val > min) {
        --val;
        changed();
    }
}

void Spinner::press(int direction) {
    Main::playSFX("click");
    delta = direction;
    // While wait is counting, a new press only changes direction: pressing down during a held up
    // turns the repeat downward without an extra step.
    if (wait != 0) {
        return;
    }
    if (direction > 0) {
        valUp();
    } else {
        valDown();
    }
    wait = 1;
}

void Spinner::up(MouseEvent&) {
    press(1);
}

void Spinner::down(MouseEvent&) {
    press(-1);
}

void Spinner::mouse_up(MouseEvent&) {
    delta = 0;
    wait = 0;
}

void Spinner::enter_frame(Event&) {
    // Trace: the press sets wait to 1, the next nine frames raise it to 10, and from the tenth
    // frame on each frame steps once.
    if (wait == 10) {
        if (delta > 0) {
            valUp();
        } else if (delta < 0) {
            valDown();
        }
    } else if (wait != 0) {
        ++wait;
    }
}

}  // namespace ysmar::ui
