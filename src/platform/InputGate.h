#pragma once

namespace ysmar::platform {

// What the stage asks before it passes a press on. A gate may hold a mouse press or a key
// press back; the stage then holds back the release of that press too, so that nothing
// acting on releases sees half a click. Moves always pass.
class InputGate {
public:
    virtual ~InputGate() = default;

    virtual bool admitPress() = 0;
    virtual bool admitKey(int keyCode) = 0;
    // Around the dispatch of every press, release and key that passes: what its handlers
    // open or close is that input's doing.
    virtual void beginInput() = 0;
    virtual void endInput() = 0;
};

}  // namespace ysmar::platform
