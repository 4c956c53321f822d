/*
 * Exercises the display list built from Sprite and Stage: child ordering and reparenting,
 * stage-membership events over whole subtrees, transform and colour properties, coordinate
 * conversion and bounds, hit testing, mouse and keyboard routing, dragging, and resizing through a
 * window control. Each test builds its own Stage or bare sprites, so no state passes from one test
 * to the next. The helpers below make named sprites, attach listeners that log joining and leaving
 * the stage, and draw filled rectangles that give a sprite bounds and a hit area.
 */
#include "platform/BitmapData.h"
#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/Tilesheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace ysmar::platform;

namespace {

// A name lets getChildByName and the event logs refer to a node by text.
std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

// Each listener copies the name when it is attached and logs "+name" on joining the stage and
// "-name" on leaving; the log is held by reference, so it must outlive these listeners.
void logStageEvents(const std::shared_ptr<Sprite>& s, std::vector<std::string>& log) {
    s->addEventListener(Event::ADDED_TO_STAGE, [&log, n = s->name](Event&) { log.push_back("+" + n); });
    s->addEventListener(Event::REMOVED_FROM_STAGE, [&log, n = s->name](Event&) { log.push_back("-" + n); });
}

// Draws one white filled rectangle, opaque by default; the hit tests pass a tiny alpha to show
// that a nearly invisible fill still catches the pointer.
std::shared_ptr<Sprite> box(double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0xFFFFFF, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace

// From p = [a, b], addChildAt(c, 0) gives [c, a, b], so b is at index 2 and index 3 is out of
// range and yields null.
TEST(DisplayList, ChildOrderOperations) {
    auto p = named("p");
    auto a = named("a"), b = named("b"), c = named("c");
    p->addChild(a);
    p->addChild(b);
    p->addChildAt(c, 0);
    EXPECT_EQ(p->numChildren(), 3);
    EXPECT_EQ(p->getChildAt(0), c);
    EXPECT_EQ(p->getChildIndex(b), 2);
    EXPECT_EQ(p->getChildAt(3), nullptr);
    EXPECT_EQ(p->getChildByName("a"), a);
    // Re-adding an existing child moves it to the top.
    p->addChild(c);
    EXPECT_EQ(p->getChildAt(2), c);
    p->setChildIndex(c, 0);
    EXPECT_EQ(p->getChildIndex(c), 0);
    // After setChildIndex the order is [c, a, b], so index 1 is a; a second removal of a returns
    // null because a no longer has a parent.
    EXPECT_EQ(p->removeChildAt(1), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(p->removeChild(a), nullptr);
    // Adding to another parent takes it away from the first.
    auto q = named("q");
    q->addChild(b);
    EXPECT_EQ(p->numChildren(), 1);
    EXPECT_EQ(b->parent(), q);
    // No cycles.
    q->addChild(p);
    // q already holds p, so making q a child of p would form a loop; the call is expected to
    // change nothing, leaving q without a parent while it still contains p and, through p, c.
    p->addChild(q);
    EXPECT_EQ(q->parent(), nullptr);
    EXPECT_TRUE(q->contains(c.get()));
    // With no arguments removeChildren clears every child.
    p->removeChildren();
    EXPECT_EQ(p->numChildren(), 0);
}

TEST(DisplayList, AddedAndRemovedReachTheWholeSubtreeOnDetachAndReattach) {
    auto stage = std::make_shared<Stage>(640, 448);
    auto inner = named("inner"), view = named("view"), label = named("label");
    std::vector<std::string> log;
    for (auto& s : {inner, view, label}) {
        logStageEvents(s, log);
    }
    view->addChild(label);
    inner->addChild(view);
    EXPECT_TRUE(log.empty());  // not on the stage yet
    // Joining the stage is reported top-down through the subtree: the added node first, then its
    // descendants.
    stage->addChild(inner);
    EXPECT_EQ(log, (std::vector<std::string>{"+inner", "+view", "+label"}));
    EXPECT_EQ(label->stage(), stage);

    log.clear();
    bool stillOnStageWhenTold = false;
    // This extra listener checks that REMOVED_FROM_STAGE is sent while the node is still attached,
    // before its stage pointer is cleared.
    label->addEventListener(Event::REMOVED_FROM_STAGE,
                            [&](Event&) { stillOnStageWhenTold = label->stage() != nullptr; });
    stage->removeChild(inner);
    EXPECT_EQ(log, (std::vector<std::string>{"-inner", "-view", "-label"}));
    EXPECT_TRUE(stillOnStageWhenTold);
    EXPECT_EQ(label->stage(), nullptr);

    log.clear();
    // Adding at index 0 sends the same joins as appending.
    stage->addChildAt(inner, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"+inner", "+view", "+label"}));

    // A node taken off again by an earlier listener is not told it joined (it was on the
    // stage for a moment, so it hears that it left).
    stage->removeChild(inner);
    log.clear();
    // The returned id lets this one-off listener be removed later without touching the logging
    // listeners on view.
    auto id = view->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { view->removeChild(label); });
    stage->addChild(inner);
    // view's listener runs after view's own log entry but before label hears it joined, so label
    // is only told that it left.
    EXPECT_EQ(log, (std::vector<std::string>{"+inner", "+view", "-label"}));
    view->removeEventListener(id);
    view->addChild(label);

    // Moving to another parent on the stage leaves and joins again.
    auto other = named("other");
    stage->addChild(other);
    log.clear();
    // label is already on the stage under view; moving it to other counts as leaving and then
    // joining, in that order.
    other->addChild(label);
    EXPECT_EQ(log, (std::vector<std::string>{"-label", "+label"}));
    // Moving within the same parent sends nothing.
    log.clear();
    // x gives label, at index 0, a place to move to; reordering within the same parent and
    // re-adding to it send no stage events.
    other->addChild(named("x"));
    other->setChildIndex(label, 1);
    other->addChild(label);
    EXPECT_TRUE(log.empty());
}

TEST(DisplayList, TransformPropertiesAndMatrix) {
    auto s = std::make_shared<Sprite>();
    s->setX(10);
    s->setY(20);
    s->setScaleX(-2);
    s->setRotation(90);
    // With scaleX -2 and rotation 90, cos is 0 and sin is 1, so a = -2*0 = 0, b = -2*1 = -2, c =
    // -(1*1) = -1 and d = 1*0 = 0; exact equality means right angles are expected to give exact
    // zeros.
    const Matrix& m = s->matrix();
    EXPECT_EQ(m.a, 0);
    EXPECT_EQ(m.b, -2);
    EXPECT_EQ(m.c, -1);
    EXPECT_EQ(m.d, 0);
    EXPECT_EQ(s->rotation(), 90);
    s->setRotation(270);
    // Rotation reads back in the range -180..180, so 270 becomes -90.
    EXPECT_EQ(s->rotation(), -90);

    auto copy = std::make_shared<Sprite>();
    // Setting a whole matrix is expected to update the separate scale and position properties to
    // match.
    copy->setMatrix(Matrix(2, 0, 0, 2, 5, 6));
    EXPECT_EQ(copy->scaleX(), 2);
    EXPECT_EQ(copy->x(), 5);
    copy->setMatrix(Matrix(-1, 0, 0, 1, 0, 0));
    copy->setX(3);
    // Changing x after a mirrored matrix keeps the -1 in a; only the translation changes.
    EXPECT_EQ(copy->matrix(), Matrix(-1, 0, 0, 1, 3, 0));

    s->setAlpha(0.5);
    EXPECT_EQ(s->colorTransform().alphaMultiplier, 0.5);
    s->setColorTransform(ColorTransform(1, 0.5, 0.25));
    // A ColorTransform built from three multipliers leaves the alpha multiplier at 1, so replacing
    // the transform also resets alpha.
    EXPECT_EQ(s->alpha(), 1);
}

TEST(DisplayList, GlobalToLocalAndBoundsThroughScaleRotationAndMirror) {
    auto stage = std::make_shared<Stage>(640, 448);
    auto inner = std::make_shared<Sprite>();
    inner->setScaleX(2);
    inner->setScaleY(2);
    inner->setX(10);
    stage->addChild(inner);
    auto s = box(0, 0, 20, 10);
    s->setX(5);
    s->setY(7);
    s->setRotation(90);
    inner->addChild(s);
    // The point is built from inner's scale 2 and x offset 10: in inner's space it is (2, 11),
    // which is (-3, 4) from s's origin, and undoing the 90-degree turn, which maps local (x, y) to
    // (-y, x), gives (4, 3).
    Point local = s->globalToLocal({10 + 2 * (5 - 3), 2 * (7 + 4)});
    EXPECT_NEAR(local.x, 4, 1e-9);
    EXPECT_NEAR(local.y, 3, 1e-9);
    Point back = s->localToGlobal(local);
    EXPECT_NEAR(back.x, 14, 1e-9);
    EXPECT_NEAR(back.y, 22, 1e-9);

    // width and height are measured in the parent's space, so the 20 x 10 box turned 90 degrees
    // reports 10 x 20.
    EXPECT_NEAR(s->width(), 10, 1e-9);
    EXPECT_NEAR(s->height(), 20, 1e-9);
    // Turned 90 degrees, the box spans x -10..0 and y 0..20, and the offset (5, 7) moves that to x
    // -5..5 and y 7..27 in inner's space.
    Rectangle r = s->getBounds(inner.get());
    EXPECT_NEAR(r.x, -5, 1e-9);
    EXPECT_NEAR(r.y, 7, 1e-9);
    // On the stage, inner's scale 2 and offset 10 give x = 10 + 2 * -5 = 0 and width 2 * 10 = 20.
    Rectangle g = s->getBounds(stage.get());
    EXPECT_NEAR(g.x, 0, 1e-9);
    EXPECT_NEAR(g.width, 20, 1e-9);
    // inner's content is s at height 20 in inner's space, doubled by inner's own scale to 40.
    EXPECT_NEAR(inner->height(), 40, 1e-9);

    auto plain = box(0, 0, 20, 10);
    // setWidth is met by rescaling: 30 / 20 gives scaleX 1.5.
    plain->setWidth(30);
    EXPECT_NEAR(plain->width(), 30, 1e-9);
    EXPECT_NEAR(plain->scaleX(), 1.5, 1e-9);

    auto mirrored = box(0, 0, 10, 10);
    mirrored->setScaleX(-1);
    mirrored->setX(100);
    // With no target space the bounds stay in the box's own space, 0..10, untouched by the mirror;
    // on the stage x 100 with scaleX -1 maps 0..10 to 90..100.
    EXPECT_NEAR(mirrored->getBounds(nullptr).x, 0, 1e-9);
    stage->addChild(mirrored);
    EXPECT_NEAR(mirrored->getBounds(stage.get()).x, 90, 1e-9);
}

TEST(DisplayList, ColorTransformsConcatenateDownTheTree) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto c = std::make_shared<Sprite>();
    a->addChild(b);
    b->addChild(c);
    a->setColorTransform(ColorTransform(0.5, 1, 1, 1, 10, 0, 0, 0));
    b->setColorTransform(ColorTransform(0.5, 0.25, 1, 0.5, 20, 0, 0, 0));
    c->setAlpha(2);
    ColorTransform ct = c->concatenatedColorTransform();
    EXPECT_DOUBLE_EQ(ct.redMultiplier, 0.25);
    EXPECT_DOUBLE_EQ(ct.greenMultiplier, 0.25);
    EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 1.0);
    // The inner offset is scaled by the outer multiplier, then the outer offset is added.
    EXPECT_DOUBLE_EQ(ct.redOffset, 10 + 0.5 * 20);
}

TEST(DisplayList, HitTestingThroughRotationNegativeScaleAndNearlyInvisibleFills) {
    auto stage = std::make_shared<Stage>(640, 448);
    auto inner = std::make_shared<Sprite>();
    inner->setScaleX(2);
    inner->setScaleY(2);
    stage->addChild(inner);

    // A click catcher at alpha 0.01 still catches.
    auto catcher = box(-320, -224, 640, 448, 0.01);
    // Offset by (160, 112) and doubled by inner, the catcher spans -320..960 by -224..672 in stage
    // pixels, covering the whole stage.
    catcher->setX(160);
    catcher->setY(112);
    inner->addChild(catcher);
    // A mirrored button: drawn at 0..20, mirrored about x = 100.
    auto mirrored = box(0, 0, 20, 10);
    mirrored->setScaleX(-1);
    mirrored->setX(100);
    inner->addChild(mirrored);
    // A rotated bar: 40 x 4 turned 90 degrees at (200, 20).
    auto rotated = box(0, 0, 40, 4);
    rotated->setRotation(90);
    // Turning 90 degrees maps the 40 x 4 bar to x -4..0 and y 0..40, and the offset (200, 20)
    // moves it to 196..200 by 20..60.
    rotated->setX(200);
    rotated->setY(20);
    inner->addChild(rotated);

    // Each case is a stage point and the object hitTarget should return; coordinates are doubled
    // because inner scales its children by 2.
    struct Case {
        double x, y;
        DisplayObject* expect;
    } cases[] = {
        {2 * 90, 2 * 5, mirrored.get()},   // inside the mirrored box (80..100)
        {2 * 101, 2 * 5, catcher.get()},   // just right of it
        {2 * 198, 2 * 30, rotated.get()},  // inside the turned bar (196..200, 20..60)
        {2 * 201, 2 * 30, catcher.get()}, {2 * 198, 2 * 61, catcher.get()},
        {1000, 1000, stage.get()},  // outside everything
    };
    // Later children sit on top, so the catcher wins only where neither the mirrored box nor the
    // bar covers the point, and outside every shape the stage itself is the target.
    for (const auto& c : cases) {
        EXPECT_EQ(stage->hitTarget(c.x, c.y).get(), c.expect) << c.x << "," << c.y;
    }
    // hitTestPoint takes stage coordinates as hitTarget does: inner x 198 is inside the bar, and
    // 202 is past its right edge at 200.
    EXPECT_TRUE(rotated->hitTestPoint(2 * 198, 2 * 30));
    EXPECT_FALSE(rotated->hitTestPoint(2 * 202, 2 * 30));

    // Alpha 0 still counts; invisible does not; mouseEnabled false lets it through.
    mirrored->setAlpha(0);
    // Stage (180, 10) is inner (90, 5), inside the mirrored box at 80..100.
    EXPECT_EQ(stage->hitTarget(180, 10), mirrored);
    mirrored->setVisible(false);
    EXPECT_EQ(stage->hitTarget(180, 10), catcher);
    mirrored->setVisible(true);
    // With both flags cleared the box no longer takes the hit, and the catcher beneath it does.
    mirrored->setMouseEnabled(false);
    mirrored->setMouseChildren(false);
    EXPECT_EQ(stage->hitTarget(180, 10), catcher);

    // A sprite whose only content is tiles is hit through them.
    auto bmp = std::make_shared<BitmapData>(8, 8, true, 0);
    auto sheet = std::make_shared<Tilesheet>(bmp);
    sheet->addTileRect(Rectangle(0, 0, 8, 8));
    auto icon = std::make_shared<Sprite>();
    sheet->drawTiles(icon->graphics(), {0, 0, 0});
    icon->setX(20);
    icon->setY(150);
    inner->addChild(icon);
    // icon at (20, 150) with an 8-pixel tile covers inner x 20..28, so inner x 24 hits it and
    // inner x 29 falls through to the catcher.
    EXPECT_EQ(stage->hitTarget(2 * 24, 2 * 154), icon);
    EXPECT_EQ(stage->hitTarget(2 * 29, 2 * 154), catcher);

    // mouseChildren false: the container takes its children's hits.
    auto group = std::make_shared<Sprite>();
    auto part = box(0, 0, 10, 10);
    group->addChild(part);
    group->setX(300);
    inner->addChild(group);
    // group at x 300 puts part at inner 300..310, which is stage 600..620, so (605, 5) lands on
    // part.
    EXPECT_EQ(stage->hitTarget(605, 5), part);
    group->setMouseChildren(false);
    // With mouseChildren false the same hit is reported as group, not part.
    EXPECT_EQ(stage->hitTarget(605, 5), group);
}

TEST(DisplayList, MouseEventsBubbleToTheStageAndStopPropagationEndsThem) {
    auto stage = std::make_shared<Stage>(640, 448);
    auto panel = std::make_shared<Sprite>();
    panel->setX(100);
    auto button = box(0, 0, 50, 20);
    button->setX(10);
    button->setScaleX(2);
    panel->addChild(button);
    stage->addChild(panel);

    std::vector<std::string> log;
    double localX = -1;
    button->addEventListener(MouseEvent::MOUSE_UP, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        localX = m.localX;
        log.push_back("button");
    });
    panel->addEventListener(MouseEvent::MOUSE_UP, [&](Event&) { log.push_back("panel"); });
    stage->addEventListener(MouseEvent::MOUSE_UP, [&](Event& e) {
        log.push_back("stage");
        // The stage listener sees either the bubbled hit at stageX 130 or the release outside the
        // window, where the stage itself is the target at -50.
        EXPECT_EQ(static_cast<MouseEvent&>(e).stageX, e.target() == stage.get() ? -50 : 130);
    });
    stage->mouseUp(130, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "panel", "stage"}));
    EXPECT_DOUBLE_EQ(localX, 10);  // (130 - 110) / 2

    log.clear();
    // Added after panel's logging listener, this one stops the bubble before the stage while
    // panel's own entry is still logged.
    panel->addEventListener(MouseEvent::MOUSE_UP, [&](Event& e) { e.stopPropagation(); });
    stage->mouseUp(130, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "panel"}));

    // Released outside the window: the stage still hears it.
    log.clear();
    // (-50, -50) hits nothing, so only the stage is the target and the button and panel listeners
    // stay silent.
    stage->mouseUp(-50, -50);
    EXPECT_EQ(log, (std::vector<std::string>{"stage"}));

    // stopImmediatePropagation skips the rest of the object's own listeners too.
    log.clear();
    button->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        log.push_back("first");
        e.stopImmediatePropagation();
    });
    button->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { log.push_back("second"); });
    stage->mouseDown(130, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    // mouseDown also records on the stage that the button is held.
    EXPECT_TRUE(stage->mouseButtonDown());
}

TEST(DisplayList, KeysGoToTheFocusedObjectAndBubble) {
    auto stage = std::make_shared<Stage>(640, 448);
    auto field = std::make_shared<Sprite>();
    stage->addChild(field);
    std::vector<std::string> log;
    field->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        log.push_back("field " + std::to_string(k.keyCode) + " " + std::to_string(k.charCode));
    });
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { log.push_back("stage"); });
    // With nothing focused, the key goes to the stage alone.
    stage->keyDown(KeyboardEvent::ESCAPE, 0);
    stage->setFocus(field);
    stage->keyDown(0, 'a');
    stage->removeChild(field);
    stage->keyDown(KeyboardEvent::ENTER, 0);
    // 'a' arrives as char code 97 with key code 0; once field leaves the stage it no longer gets
    // keys, so ENTER reaches only the stage.
    EXPECT_EQ(log, (std::vector<std::string>{"stage", "field 0 97", "stage", "stage"}));
}

TEST(DisplayList, DragFollowsThePointerKeepingItsOffsetAcrossAParentChange) {
    auto stage = std::make_shared<Stage>(640, 448);
    auto left = std::make_shared<Sprite>();
    auto grid = std::make_shared<Sprite>();
    grid->setX(200);
    grid->setScaleX(2);
    grid->setScaleY(2);
    stage->addChild(left);
    stage->addChild(grid);
    auto figure = box(-16, -16, 32, 32);
    figure->setX(50);
    figure->setY(50);
    left->addChild(figure);

    double seenX = 0;
    stage->addEventListener(MouseEvent::MOUSE_MOVE, [&](Event&) { seenX = figure->x(); });
    stage->mouseDown(55, 52);
    // startDrag keeps the offset between the figure's position and the pointer at mouseDown, here
    // (50 - 55, 50 - 52) = (-5, -2), so moving the pointer to (65, 62) puts the figure at (60,
    // 60).
    figure->startDrag();
    stage->mouseMove(65, 62);
    EXPECT_DOUBLE_EQ(figure->x(), 60);
    EXPECT_DOUBLE_EQ(seenX, 60);  // moved before the listeners ran
    EXPECT_DOUBLE_EQ(figure->y(), 60);

    // Into the scaled grid: the offset (-5, -2) stays in parent units.
    grid->addChild(figure);
    stage->mouseMove(300, 100);
    EXPECT_DOUBLE_EQ(figure->x(), 50 - 5);
    EXPECT_DOUBLE_EQ(figure->y(), 50 - 2);

    figure->stopDrag();
    // After stopDrag, further moves leave the figure where it was.
    stage->mouseMove(400, 100);
    EXPECT_DOUBLE_EQ(figure->x(), 45);
}

TEST(DisplayList, ResizeAndFullScreenGoThroughTheWindowControl) {
    // The fake window changes the stage size itself through setSize when full screen is toggled;
    // the stage is expected to send RESIZE once for each change.
    struct FakeWindow : WindowControl {
        bool full = false;
        Stage* stage = nullptr;
        void setFullScreen(bool on) override {
            full = on;
            stage->setSize(on ? 1920 : 640, on ? 1080 : 448);
        }
        bool isFullScreen() const override { return full; }
        void quit() override {}
    } window;
    auto stage = std::make_shared<Stage>(640, 448);
    window.stage = stage.get();
    stage->setWindowControl(&window);
    int resizes = 0;
    stage->addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    // The request goes through the window control, whose setSize call switches the stage to 1920 x
    // 1080 and, below, back to 640 x 448.
    stage->setFullScreen(true);
    EXPECT_TRUE(stage->isFullScreen());
    EXPECT_EQ(stage->stageWidth(), 1920);
    stage->setFullScreen(false);
    EXPECT_EQ(stage->stageHeight(), 448);
    EXPECT_EQ(resizes, 2);
}
