/*
 * Animates a short text whose characters rise into place one after another, then fades the whole
 * writer and removes it. The constructor builds one BounceChar per byte, 10 units apart, and sets
 * the frame counter and end frame. create() then calls start(), which moves the characters under
 * the writer and subscribes to frame events. Each frame, enter_frame advances the counter, places
 * every character by it and, once the fade is over, drops the listener, leaves its parent and
 * calls onEnd.
 */
#include "ui/BounceWriter.h"

#include "shell/Main.h"
#include "ui/BounceChar.h"
#include "ui/DelayedStart.h"
#include "ui/Text.h"

#include <algorithm>

namespace ysmar::ui {

using platform::Event;

BounceWriter::BounceWriter(std::uint32_t colour, int size, const std::string& text, double x, double y,
                           int hold, int delay, std::function<void()> onEnd)
    : onEnd_(std::move(onEnd)) {
    Text::initTilesheet();
    setScaleY(size / 10.0);
    setScaleX(size / 10.0);
    setX(x);
    setY(y);
    for (std::size_t i = 0; i < text.size(); ++i) {
        chars_.push_back(std::make_shared<BounceChar>(static_cast<unsigned char>(text[i]), 10.0 * i, colour));
    }
    // ct_ starts negative so the writer stays hidden through the delay frames. end_ gives each
    // character one frame of stagger, then hold frames, then 6 frames for the last one to rise: a
    // 5-character text with hold 10 gives end_ = 21, fades from 22 and is removed at 27.
    ct_ = -delay;
    end_ = static_cast<int>(text.size()) + hold + 6;
    setVisible(ct_ >= 0);
    setMouseEnabled(false);
    setMouseChildren(false);
}

BounceWriter::~BounceWriter() = default;

std::shared_ptr<BounceWriter> BounceWriter::create(std::uint32_t colour, int size, const std::string& text,
                                                   double x, double y, int hold, int delay,
                                                   std::function<void()> onEnd) {
    auto w = std::make_shared<BounceWriter>(colour, size, text, x, y, hold, delay, std::move(onEnd));
    w->start();
    return w;
}

void BounceWriter::start() {
    for (auto& c : chars_) {
        addChild(c);
    }
    // The children now own the characters, so the list is no longer needed.
    chars_.clear();
    // The root object's stage drives the writer; without one (a bare test scene) the
    // writer listens on itself, which receives the same frame events.
    std::shared_ptr<platform::EventDispatcher> source;
    if (Main::instance && Main::instance->stage()) {
        source = Main::instance->stage();
    } else {
        source = shared_from_this();
    }
    auto self = std::static_pointer_cast<BounceWriter>(shared_from_this());
    // A dispatcher that is the writer itself gets only a weak reference, since a strong one held
    // by the writer would keep it alive for ever.
    if (source.get() == this) {
        std::weak_ptr<BounceWriter> weak = self;
        source->addEventListener(Event::ENTER_FRAME, weak, &BounceWriter::enter_frame);
    } else {
        source->addEventListener(Event::ENTER_FRAME, self, &BounceWriter::enter_frame);
    }
    listening_ = source;
    running_ = true;
}

void BounceWriter::enter_frame(Event&) {
    if (Main::isPaused2()) {
        return;
    }
    if (!countDelayedFrame(ct_, *this)) {
        return;
    }
    for (int i = 0; i < numChildren(); ++i) {
        // Character i stays transparent at 0 until ct_ reaches i, then rises 2 a frame to -6, its
        // alpha following: at ct_ = i + 2 it sits at -4 with alpha 2/3.
        double y = std::clamp(2.0 * (i - ct_), -6.0, 0.0);
        auto c = getChildAt(i);
        c->setY(y);
        c->setAlpha(y / -6.0);
    }
    if (ct_ > end_) {
        setAlpha(1 - (ct_ - end_) / 6.0);
    }
    if (ct_ >= end_ + 6) {
        // keep holds the writer alive while it removes itself from its listener and its parent.
        auto keep = shared_from_this();
        if (auto source = listening_.lock()) {
            source->removeEventListener(Event::ENTER_FRAME, this, &BounceWriter::enter_frame);
        }
        listening_.reset();
        running_ = false;
        if (auto p = parent()) {
            p->removeChild(keep);
        }
        if (onEnd_) {
            // The callback is moved out and cleared before it runs, so no later frame can call it
            // again.
            auto done = std::move(onEnd_);
            onEnd_ = nullptr;
            done();
        }
    }
}

}  // namespace ysmar::ui
