#pragma once

#include "platform/Event.h"

namespace ysmar::platform {

// What the stage asks before it passes a press, a release or a key on.
// - A gate may hold a mouse press or a key press back; the stage then holds back the release
//   of that press too, so that nothing acting on releases sees half a click.
// - A gate may turn a release away from what lies under the pointer: the release then goes
//   to the stage alone, as a release outside everything, so that a gesture begun by its
//   press still ends.
// - A gate may drop the release of a key whose press it let through.
// Moves always pass.
class InputGate {
public:
    virtual ~InputGate() = default;

    // A press at a point of the stage.
    virtual bool admitPress(double x, double y) = 0;
    virtual bool admitRelease() = 0;
    // A key press; repeat when the key was already down (the system repeating a held key).
    virtual bool admitKey(int keyCode, bool repeat) = 0;
    // The release of a key whose press was let through.
    virtual bool admitKeyRelease(int keyCode) = 0;
    // Around the dispatch of every press, release and key that passes: what its handlers
    // open or close is that input's doing.
    virtual void beginInput(Event& event) = 0;
    virtual void endInput() = 0;
};

}  // namespace ysmar::platform
