/*
 * Tests when a Scene runs its script. CountingScene counts calls to startScene and records the
 * scene's ct_ at the call, and SceneStart sets such a scene as the view. The cases cover the plain
 * delay, an early start from a held mouse button or an arrow key, Escape pressed during the delay,
 * and a scene removed before its start.
 */
#include "cutscenes/SceneFixture.h"

#include "cutscenes/Scene.h"

using ysmar::Main;
using ysmar::cutscenes::Scene;
using ysmar::test::SceneTest;

namespace {

class CountingScene : public Scene {
public:
    int starts = 0;
    int startedAt = -1;

protected:
    void startScene() override {
        ++starts;
        // ct_ at the start; with no input this is 16.
        startedAt = ct_;
    }
};

}  // namespace

class SceneStart : public SceneTest {
protected:
    std::shared_ptr<CountingScene> showScene() {
        auto scene = std::make_shared<CountingScene>();
        Main::instance->setView(scene, false);
        return scene;
    }
};

TEST_F(SceneStart, WithoutInputTheScriptStartsInTheSixteenthFrameOnStage) {
    auto scene = showScene();
    frames(15);
    EXPECT_EQ(scene->starts, 0);
    frames(1);
    EXPECT_EQ(scene->starts, 1);
    EXPECT_EQ(scene->startedAt, 16);
    frames(30);
    EXPECT_EQ(scene->starts, 1) << "a scene runs its script once";
}

TEST_F(SceneStart, AHeldMouseButtonOrAnArrowKeyStartsItAtOnce) {
    auto scene = showScene();
    press(100, 100);
    frames(1);
    EXPECT_EQ(scene->starts, 1);
    EXPECT_EQ(scene->startedAt, 1);
    release(100, 100);

    auto second = showScene();
    frames(3);
    pressKey(39);  // right arrow
    frames(1);
    EXPECT_EQ(second->starts, 1);
    // Three frames passed before the key was pressed, and the script runs in the frame the key is
    // seen, so the start is at frame 4.
    EXPECT_EQ(second->startedAt, 4);
    releaseKey(39);
}

TEST_F(SceneStart, EscapeDuringTheDelayStartsItInTheNextFrameAndLaterChangesNothing) {
    auto scene = showScene();
    frames(5);
    escape();
    EXPECT_EQ(scene->starts, 0);
    frames(1);
    EXPECT_EQ(scene->starts, 1);
    escape();
    frames(20);
    EXPECT_EQ(scene->starts, 1);
    // The check expects ct() to read 16 after the Escape start at frame 6 and 20 more frames.
    EXPECT_EQ(scene->ct(), 16) << "Escape after the start leaves the scene alone";
}

TEST_F(SceneStart, ASceneTakenOffTheStageBeforeItsStartNeverStarts) {
    auto scene = showScene();
    frames(10);
    // The scene is taken off the stage at frame 10, before its start at frame 16.
    Main::instance->inner->removeChild(scene);
    frames(20);
    EXPECT_EQ(scene->starts, 0);
    Main::instance->setView(scene, false);
    frames(20);
    EXPECT_EQ(scene->starts, 0) << "shown again, it is not restarted";
}
