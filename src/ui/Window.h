#pragma once

#include "platform/MouseEvent.h"
#include "platform/Point.h"
#include "platform/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ysmar::ui {

// Base of every menu, list, dialog and pop-up. A window slides in from the top or the
// bottom of the logical screen, may join the window stack Main::menus (then it is modal:
// only the top modal window takes the mouse), closes on a click outside itself, and
// slides out before it removes itself from the display list.
//
// Create windows with create<...>() (or std::make_shared followed by setUp()): a modal
// window puts itself on the stack, which needs the shared pointer.
class Window : public platform::Sprite {
public:
    // align: 0 top, 1 centre, 2 bottom.
    Window(int width, int height, int align, bool modal = true, int frame = 1, bool closeButton = false,
           double alpha = 0.5);
    ~Window() override;

    template <class W, class... Args>
    static std::shared_ptr<W> create(Args&&... args) {
        auto w = std::make_shared<W>(std::forward<Args>(args)...);
        w->setUp();
        return w;
    }
    // A window whose answers wait until it has been read (holdAnswersUntilRead).
    template <class W, class... Args>
    static std::shared_ptr<W> createReadFirst(Args&&... args) {
        auto w = create<W>(std::forward<Args>(args)...);
        w->holdAnswersUntilRead();
        return w;
    }
    // The part of construction that needs the shared pointer: joins the stack when modal
    // and installs the stage listeners.
    void setUp();
    // Runs at the end of setUp: construction steps that must reach a subclass's overrides
    // (a constructor cannot call them).
    virtual void created() {}

    virtual int winWidth() const { return width_; }
    virtual int winHeight() const { return height_; }
    virtual bool containsPt(const platform::Point& local) const;
    // False when not modal or when this window is the top of the stack.
    virtual bool isPaused() const;
    // Closes: a modal window asks doClose(false) and leaves the stack when it agrees; a
    // window that is not modal starts sliding out at once.
    virtual void beginClose();
    // Starts the slide-out; the base always agrees. `ask` lets a subclass consult its
    // close handler and refuse.
    virtual bool doClose(bool ask);
    // Runs once the slide-out has finished, just before the window leaves its parent.
    virtual bool onClose() { return true; }
    // Runs once the window has slid out without having reported a choice: an entry dialog
    // or picker dismissed by its Cancel or close button, Escape or a click outside.
    std::function<void()> onDismiss;
    // A dialog calls this when it reports its choice, so that its closing is no dismissal.
    void markReported() { reported_ = true; }
    bool hasReported() const { return reported_; }
    // Whether a click outside may close the window.
    virtual bool canClose() const { return true; }
    bool isClosing() const { return close_; }
    bool isModal() const { return modal_; }
    const std::shared_ptr<platform::Sprite>& closeButton() const { return closeButton_; }
    int align() const { return align_; }
    // One step of the slide; true when open and at rest.
    virtual bool handle_frame();
    // Open and standing at its resting place (the slide-in has ended).
    bool atRest() const;
    // Standing at rest on the screen: it takes clicks and keys. A window off the screen (queued
    // for the next frame, or in a view a transition hides) has yet to be seen, and so has one
    // still sliding in. So that a window that never shows or never reaches its place cannot keep
    // the player waiting, it also counts as settled once it has been on the screen for the
    // longest slide, or, off the screen, once it has been open for the longest a window waits
    // for the screen.
    bool settled() const;
    // The longest a window takes to slide in once it is on the screen.
    static constexpr int kLongestSlideFrames = 12;
    // The longest a window waits off the screen before it shows: a frame on the stack, and a
    // mosaic's whole run (one that begins as the window opens hides the view 39 frames).
    static constexpr int kLongestUnseenFrames = 48;
    // Whether a click on this window only finishes or turns its text, so that it may take a
    // click as soon as it shows (see ClickGuard).
    virtual bool takesClicksAtOnce() const { return false; }
    // For a choice that cannot be undone or that replaces the player's data, and for a choice
    // the game puts to the player by itself (the player did not ask for it and cannot know
    // where its answers will stand): while this window is the top of the stack it takes no
    // click and no key until it has stood at rest there for kReadFrames (frames under another
    // window do not count), and its answers and its close box show inactive until then (see
    // ClickGuard).
    void holdAnswersUntilRead();
    static constexpr int kReadFrames = 18;
    // False while the window holds its answers.
    bool answersReady() const { return !holdAnswers_ || restFrames_ >= kReadFrames; }
    // Whether a part shows an answer, shown inactive while the answers are held: the window's
    // buttons.
    virtual bool isAnswer(const platform::DisplayObject& part) const;
    // Where the window rests: its y once slid in.
    virtual double restY() const;
    // For a window that takes clicks though it is not modal (the title's menu): no press reaches
    // anything while it slides in, as for a modal window on top (see ClickGuard).
    void holdPressesWhileSlidingIn();

protected:
    // Adds a child. Within a constructor the window is not yet owned by its shared pointer,
    // so the child waits and joins (in order, or at the given index) in setUp.
    void addPart(std::shared_ptr<platform::DisplayObject> child, int index = -1);

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void mouse_down(platform::MouseEvent& e);
    virtual void mouse_up(platform::MouseEvent& e);
    virtual void enter_frame(platform::Event& e);
    // The end of the slide-out and the window's leaving its parent, with the window kept
    // alive throughout whatever its handlers do to the view. Every slide-out ends here.
    void finishClose();
    // One more frame at rest (every handle_frame calls it when the window is open and at
    // rest), counted towards the read time while the window is the top of the stack; the
    // answers show inactive while they are held.
    void countRest();

    int width_;
    int height_;
    int align_;
    bool close_ = false;
    bool modal_;
    bool wantsModal_;
    std::shared_ptr<platform::Sprite> closeButton_;
    bool wasInside_ = false;
    bool reported_ = false;

private:
    // The end of the slide-out: onClose, then onDismiss when nothing was reported.
    void closed();
    void startClosing();
    void dimAnswers(platform::DisplayObject& node);
    // The window has come on the screen (with the view it stands in, when a transition hid it).
    void cameOnScreen(platform::Event& e);
    // Tells the game's click guard that this (modal) window opened or began to close.
    void tellGuard(bool opened);

    bool holdAnswers_ = false;
    int restFrames_ = 0;
    // The frame the window opened in, and the frame it last came on the screen.
    std::uint64_t openedAt_ = 0;
    std::uint64_t shownAt_ = 0;
    std::vector<std::weak_ptr<platform::DisplayObject>> dimmed_;

    std::vector<std::pair<std::shared_ptr<platform::DisplayObject>, int>> pending_;
};

}  // namespace ysmar::ui
