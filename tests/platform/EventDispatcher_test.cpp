/*
 * Covers listener management in EventDispatcher: the static ENTER_FRAME broadcast, which reaches
 * listeners on every dispatcher whether or not it is on a stage, listener identity and order,
 * changes made mid-dispatch, strong and weak owners for member-function listeners, typed
 * listeners, and bubbling of named custom events. Because dispatchEnterFrame is static and reaches
 * every registered listener, tests remove what they add so later tests do not hear it.
 */
#include "platform/EventDispatcher.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ysmar::platform;

namespace {

// Target for member-function listeners registered by raw pointer, so it must outlive its
// registrations.
struct Counter {
    std::vector<std::string>* log;
    std::string name;
    void onFrame(Event&) { log->push_back(name); }
};

// Something kept alive only by its own frame listener, like a fade.
struct SelfOwned : std::enable_shared_from_this<SelfOwned> {
    std::shared_ptr<Sprite> target;
    int frames = 0;
    int* destroyed;
    explicit SelfOwned(int* d) : destroyed(d) {}
    ~SelfOwned() { ++*destroyed; }
    // shared_from_this requires that a shared_ptr already owns the object; passing it makes the
    // listener hold the object, so it outlives its creator's scope.
    void start() { target->addEventListener(Event::ENTER_FRAME, shared_from_this(), &SelfOwned::onFrame); }
    void onFrame(Event&) {
        if (++frames == 3) {
            // Removing with the same owner and member pointer matches the registration; dropping
            // it releases the last strong reference, and the destructor counts that.
            target->removeEventListener(Event::ENTER_FRAME, shared_from_this(), &SelfOwned::onFrame);
        }
    }
};

}  // namespace

TEST(EventDispatcher, EnterFrameReachesEveryListenerInRegistrationOrderOnStageOrNot) {
    std::vector<std::string> log;
    auto stage = std::make_shared<Stage>(640, 448);
    auto onStage = std::make_shared<Sprite>();
    auto offStage = std::make_shared<Sprite>();
    stage->addChild(onStage);
    Counter a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    offStage->addEventListener(Event::ENTER_FRAME, &a, &Counter::onFrame);
    stage->addEventListener(Event::ENTER_FRAME, &b, &Counter::onFrame);
    onStage->addEventListener(Event::ENTER_FRAME, &c, &Counter::onFrame);
    // The same listener again is not a second listener and keeps its place.
    offStage->addEventListener(Event::ENTER_FRAME, &a, &Counter::onFrame);
    EventDispatcher::dispatchEnterFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));

    // Removing and adding again moves a listener to the end.
    log.clear();
    offStage->removeEventListener(Event::ENTER_FRAME, &a, &Counter::onFrame);
    offStage->addEventListener(Event::ENTER_FRAME, &a, &Counter::onFrame);
    EventDispatcher::dispatchEnterFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a"}));

    // Clearing all three dispatchers keeps a, b and c, which live on this test's stack, out of
    // later ENTER_FRAME broadcasts.
    stage->removeAllEventListeners();
    onStage->removeAllEventListeners();
    offStage->removeAllEventListeners();
}

TEST(EventDispatcher, AddingAndRemovingDuringDispatchIsSafe) {
    auto s = std::make_shared<Sprite>();
    std::vector<std::string> log;
    ListenerId second = 0;
    ListenerId first = s->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        log.push_back("first");
        s->removeEventListener(first);   // removes itself
        s->removeEventListener(second);  // and one that has not run yet this frame
        // A listener added during a dispatch does not run in that frame, only from the next one.
        s->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("late"); });
    });
    second = s->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("second"); });
    EventDispatcher::dispatchEnterFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EventDispatcher::dispatchEnterFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
    s->removeAllEventListeners();
}

TEST(EventDispatcher, ListenerKeepsItsOwnerAliveUntilItRemovesItself) {
    int destroyed = 0;
    auto target = std::make_shared<Sprite>();
    {
        auto fade = std::make_shared<SelfOwned>(&destroyed);
        fade->target = target;
        fade->start();
    }
    EXPECT_EQ(destroyed, 0);
    for (int i = 0; i < 5; ++i) {
        EventDispatcher::dispatchEnterFrame();
    }
    // Frame 3 removes the listener, so frames 4 and 5 do nothing and the object is destroyed
    // exactly once.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(target->hasEventListener(Event::ENTER_FRAME));
}

TEST(EventDispatcher, WeakListenerLapsesWithItsOwnerAndDyingDispatcherDropsItsListeners) {
    std::vector<std::string> log;
    auto stage = std::make_shared<Sprite>();
    auto counter = std::make_shared<Counter>(Counter{&log, "w"});
    // A weak owner does not keep counter alive; once it has expired, the next dispatch drops the
    // listener instead of calling it.
    stage->addEventListener(Event::ENTER_FRAME, std::weak_ptr<Counter>(counter), &Counter::onFrame);
    EventDispatcher::dispatchEnterFrame();
    counter.reset();
    EventDispatcher::dispatchEnterFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"w"}));
    EXPECT_FALSE(stage->hasEventListener(Event::ENTER_FRAME));

    // temp's listener is counted while temp lives and no longer once temp is destroyed at the end
    // of the block.
    std::size_t before = EventDispatcher::enterFrameListenerCount();
    {
        auto temp = std::make_shared<Sprite>();
        temp->addEventListener(Event::ENTER_FRAME, [](Event&) {});
        EXPECT_EQ(EventDispatcher::enterFrameListenerCount(), before + 1);
    }
    EXPECT_EQ(EventDispatcher::enterFrameListenerCount(), before);
}

TEST(EventDispatcher, MemberListenersOfDerivedObjectsAndTypedLambdas) {
    struct Base {
        int calls = 0;
        void onMouse(MouseEvent& e) { calls += static_cast<int>(e.stageX); }
    };
    struct Derived : Base {};
    Derived d;
    auto s = std::make_shared<Sprite>();
    s->addEventListener(MouseEvent::MOUSE_UP, &d, &Base::onMouse);
    // The second identical registration is not a new listener, so stageX 3 is added once; a Base
    // member works with a Derived object.
    s->addEventListener(MouseEvent::MOUSE_UP, &d, &Base::onMouse);
    double seen = 0;
    s->addEventListener(MouseEvent::MOUSE_UP,
                        EventDispatcher::typed<MouseEvent>([&](MouseEvent& e) { seen = e.stageY; }));
    // The listeners read stageX 3 and stageY 4 from this event.
    MouseEvent up(MouseEvent::MOUSE_UP, 3, 4, 0, 0, false);
    s->dispatchEvent(up);
    Event plain(MouseEvent::MOUSE_UP);  // not a mouse event: typed listeners skip it
    s->dispatchEvent(plain);
    // The plain Event reached neither listener: the member taking MouseEvent& skipped it just as
    // the typed lambda did, so calls stays at 3.
    EXPECT_EQ(d.calls, 3);
    EXPECT_EQ(seen, 4);
    EXPECT_TRUE(s->removeEventListener(MouseEvent::MOUSE_UP, &d, &Base::onMouse));
    // removeEventListener reports whether a match was found; after the first removal none is left.
    EXPECT_FALSE(s->removeEventListener(MouseEvent::MOUSE_UP, &d, &Base::onMouse));
}

TEST(EventDispatcher, CustomEventsByNameBubbleAndCanBeCancelled) {
    auto root = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    root->addChild(child);
    std::vector<std::string> log;
    root->addEventListener("updatePos", [&](Event& e) {
        log.push_back("root");
        EXPECT_EQ(e.target(), child.get());
        EXPECT_EQ(e.currentTarget(), root.get());
        EXPECT_EQ(e.eventPhase(), Event::Phase::Bubbling);
        e.preventDefault();
    });
    child->addEventListener("updatePos", [&](Event& e) {
        log.push_back("child");
        EXPECT_EQ(e.eventPhase(), Event::Phase::AtTarget);
    });
    // This event bubbles and can be cancelled, so root hears it after child, and root's
    // preventDefault makes dispatchEvent return false.
    Event e("updatePos", true, true);
    EXPECT_FALSE(child->dispatchEvent(e));
    EXPECT_EQ(log, (std::vector<std::string>{"child", "root"}));

    Event quiet("updatePos", false, false);
    log.clear();
    // Without bubbling only child's listener runs; nothing cancels, so dispatchEvent returns true.
    EXPECT_TRUE(child->dispatchEvent(quiet));
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
}
