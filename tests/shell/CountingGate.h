#pragma once

#include "platform/InputGate.h"
#include "platform/Stage.h"

#include <memory>
#include <utility>

namespace ysmar::test {

// Counts the presses and keys that reach the game; the game's own guard decides.
class CountingGate : public platform::InputGate {
public:
    explicit CountingGate(std::shared_ptr<platform::InputGate> guard) : guard_(std::move(guard)) {}

    bool admitPress(double x, double y) override { return count(guard_->admitPress(x, y)); }
    bool admitRelease() override { return guard_->admitRelease(); }
    bool admitKey(int keyCode, bool repeat) override { return count(guard_->admitKey(keyCode, repeat)); }
    bool admitKeyRelease(int keyCode) override { return guard_->admitKeyRelease(keyCode); }
    void beginInput(platform::Event& event) override { guard_->beginInput(event); }
    void endInput() override { guard_->endInput(); }

    int reached = 0;

private:
    bool count(bool admitted) {
        reached += admitted ? 1 : 0;
        return admitted;
    }

    std::shared_ptr<platform::InputGate> guard_;
};

// A counting gate put in front of the stage's own gate.
inline std::shared_ptr<CountingGate> countInputs(platform::Stage& stage) {
    auto gate = std::make_shared<CountingGate>(stage.inputGate());
    stage.setInputGate(gate);
    return gate;
}

}  // namespace ysmar::test
