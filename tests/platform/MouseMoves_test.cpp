#include <gtest/gtest.h>

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "platform/StageHost.h"

namespace ysmar::platform {
namespace {

// A full-window target that counts the moves it hears (each one a hit test of the stage).
struct MoveCount {
    StageHost host{320, 224};
    std::shared_ptr<Sprite> pad = std::make_shared<Sprite>();
    std::vector<double> xs;
    MoveCount() {
        host.setCoalesceMoves(true);
        pad->graphics().beginFill(0x808080);
        pad->graphics().drawRect(0, 0, 320, 224);
        pad->graphics().endFill();
        host.stage()->addChild(pad);
        pad->addEventListener(MouseEvent::MOUSE_MOVE, [this](Event& e) {
            xs.push_back(dynamic_cast<MouseEvent&>(e).stageX);
        });
    }
};

TEST(MouseMoves, AtMostOneHitTestAFrameTheNewestPositionWins) {
    MoveCount m;
    m.host.mouseMove(10, 10);  // the first move of a frame goes at once
    EXPECT_EQ(m.xs, std::vector<double>{10});
    for (int x = 11; x < 60; ++x) {
        m.host.mouseMove(x, 10);
    }
    EXPECT_EQ(m.xs.size(), 1u);
    m.host.advanceFrame();  // the newest held position, at the start of the next frame
    EXPECT_EQ(m.xs, (std::vector<double>{10, 59}));
    m.host.mouseMove(70, 10);  // that frame has had its move
    m.host.advanceFrame();
    EXPECT_EQ(m.xs, (std::vector<double>{10, 59, 70}));
    m.host.advanceFrame();
    m.host.mouseMove(80, 10);  // a quiet frame before: at once again
    EXPECT_EQ(m.xs.back(), 80);
    // A press or release hears the newest position first.
    m.host.mouseMove(90, 10);
    m.host.mouseDown(95, 10);
    EXPECT_EQ(m.xs.back(), 90);
    EXPECT_EQ(m.host.stage()->mouseX(), 95);
}

TEST(MouseMoves, WithoutCoalescingEveryMoveGoesAtOnce) {
    MoveCount m;
    m.host.setCoalesceMoves(false);
    m.host.mouseMove(10, 10);
    m.host.mouseMove(20, 10);
    EXPECT_EQ(m.xs, (std::vector<double>{10, 20}));
}

}  // namespace
}  // namespace ysmar::platform
