/*
 * Ties a per-frame step to stage membership: the constructor hooks init and destroy to joining and
 * leaving the stage, and the destructor removes the step if the sprite dies while still on it.
 */
#include "shell/FrameSprite.h"

namespace ysmar {

using platform::Event;

FrameSprite::FrameSprite() {
    addEventListener(Event::ADDED_TO_STAGE, this, &FrameSprite::init);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &FrameSprite::destroy);
}

FrameSprite::~FrameSprite() {
    removeEventListener(Event::ENTER_FRAME, this, &FrameSprite::enter_frame);
}

void FrameSprite::init(Event& e) {
    destroy(e);
    addEventListener(Event::ENTER_FRAME, this, &FrameSprite::enter_frame);
}

void FrameSprite::destroy(Event&) {
    removeEventListener(Event::ENTER_FRAME, this, &FrameSprite::enter_frame);
}

}  // namespace ysmar
