#pragma once

#include "platform/Event.h"

namespace ysmar::platform {

// What the stage asks before it passes a press or a release on.
// - A gate may hold a mouse press or a key press back; the stage then holds back the release
//   of that press too, so that nothing acting on releases sees half a click.
// - A gate may turn a release away from what lies under the pointer: the release then goes
//   to the stage alone, as a release outside everything, so that a gesture begun by its
//   press still ends.
// Moves always pass.
class InputGate {
public:
    virtual ~InputGate() = default;

    virtual bool admitPress() = 0;
    virtual bool admitRelease() = 0;
    virtual bool admitKey(int keyCode) = 0;
    // Around the dispatch of every press, release and key that passes: what its handlers
    // open or close is that input's doing.
    virtual void beginInput(Event& event) = 0;
    virtual void endInput() = 0;
};

}  // namespace ysmar::platform
