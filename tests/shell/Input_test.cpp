/*
 * Drives the shell's input handling through a fake host and checks the static state in Main that
 * it updates: per-frame arrow-key states, the mouse flag, and what Escape closes or runs.
 * InputTest starts Main and installs input on the host's stage before each test. Events then go
 * through host, and frames(n) advances the game so the per-frame key states change.
 */
#include "platform/KeyboardEvent.h"
#include "shell/ShellFixture.h"
#include "ui/Window.h"
#include "world/Followers.h"

using ysmar::Main;
using ysmar::platform::KeyboardEvent;
using ysmar::test::ShellTest;

namespace {

// Its doClose always returns false, so Escape can never close it.
class Refusing : public ysmar::ui::Window {
public:
    Refusing() : Window(100, 50, 1) {}
    bool doClose(bool) override { return false; }
};

}  // namespace

class InputTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        startMain();
        Main::installInput(*host->stage());
    }
    // As these tests read it, key_dir[0] is 1 while left is held, 2 for the one frame after
    // release, and 0 otherwise.
    int left() const { return Main::key_dir[0]; }
};

TEST_F(InputTest, ArrowKeyStatesAcrossFrames) {
    host->keyDown(KeyboardEvent::LEFT, 0);
    frames(1);
    EXPECT_EQ(left(), 1);
    host->keyDown(KeyboardEvent::LEFT, 0);  // auto-repeat changes nothing
    frames(2);
    EXPECT_EQ(left(), 1);
    host->keyUp(KeyboardEvent::LEFT, 0);
    frames(1);
    EXPECT_EQ(left(), 2);  // released: seen for exactly one frame
    frames(1);
    EXPECT_EQ(left(), 0);

    // Pressed and released within one frame: released for one frame, never held.
    host->keyDown(KeyboardEvent::LEFT, 0);
    host->keyUp(KeyboardEvent::LEFT, 0);
    frames(1);
    EXPECT_EQ(left(), 2);
    frames(1);
    EXPECT_EQ(left(), 0);

    // A press while the release is not yet consumed is lost.
    host->keyDown(KeyboardEvent::LEFT, 0);
    frames(1);
    host->keyUp(KeyboardEvent::LEFT, 0);
    // The press arrives before the frame consumes the release, so the sequence ends as release (2)
    // then idle (0), never held.
    host->keyDown(KeyboardEvent::LEFT, 0);
    frames(1);
    EXPECT_EQ(left(), 2);
    frames(1);
    EXPECT_EQ(left(), 0);
}

TEST_F(InputTest, MouseHeldAnywhereCountsAsInput) {
    EXPECT_FALSE(Main::inputPressed());
    host->mouseDown(5, 5);
    EXPECT_TRUE(Main::mouse_pressed);
    EXPECT_TRUE(Main::inputPressed());
    // The release lands far outside the window and still clears mouse_pressed.
    host->mouseUp(-50, 900);  // released outside the window
    EXPECT_FALSE(Main::mouse_pressed);
}

TEST_F(InputTest, EscapeClosesTheTopWindowOnlyAndPlaysDrop) {
    auto bottom = ysmar::ui::Window::create<ysmar::ui::Window>(100, 50, 1);
    auto topWindow = ysmar::ui::Window::create<ysmar::ui::Window>(100, 50, 1);
    audio->clearEvents();
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    // Only the top window leaves menus; the bottom one remains as the sole entry.
    ASSERT_EQ(Main::menus.size(), 1u);
    EXPECT_EQ(Main::menus[0], bottom);
    EXPECT_TRUE(topWindow->isClosing());
    ASSERT_FALSE(audio->events().empty());
    EXPECT_NE(audio->events()[0].path.find("drop"), std::string::npos);
}

TEST_F(InputTest, EscapeLeavesARefusingWindowAndTheBusyMarker) {
    auto refusing = ysmar::ui::Window::create<Refusing>();
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    EXPECT_EQ(Main::menus.size(), 1u);
    // pause(nullptr) adds a second entry to menus, and Escape removes neither it nor the refusing
    // window.
    Main::pause(nullptr);
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    EXPECT_EQ(Main::menus.size(), 2u);
}

TEST_F(InputTest, EscapeRunsThePendingBumpActionOnceWhenNoWindowIsOpen) {
    int calls = 0;
    ysmar::world::Followers::onBump = [&](const std::shared_ptr<ysmar::world::Followers>& walker, int x,
                                          int y, int cell) {
        ++calls;
        EXPECT_FALSE(walker);
        EXPECT_EQ(x + y + cell, 0);
    };
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    EXPECT_EQ(calls, 1);
    // onBump is cleared after its single run with a null walker and zero x, y and cell, so a
    // second Escape does not call it again.
    EXPECT_FALSE(ysmar::world::Followers::onBump);
    host->keyUp(KeyboardEvent::ESCAPE, 0);  // the second one would open the in-game menu
    EXPECT_EQ(calls, 1);
}
