#pragma once

#include "platform/BitmapData.h"
#include "platform/HostApp.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"

#include <memory>

namespace ysmar::platform {

// Drives a Stage for a window backend or the headless driver.
//
// The image: with a logical view set (a node that the game scales and centres to show
// its logical screen, e.g. 320 by 224), the whole stage is drawn through the inverse of
// that node's transform at one pixel per logical pixel, so the cost of a frame does not
// depend on the window's size; placement() is where that rectangle lies in the window.
// Without one the image is the whole stage at window size.
//
// With detail scaling on (a window backend turns it on; headless runs keep it off), a
// window that shows the logical screen at 2 or more times its size gets an image of the
// logical screen at the window's whole-number scale (at most maxDetailScale), so that
// pictures drawn at half-pixel positions or scaled below 1 keep their detail; the backend
// still scales that image into placement().
class StageHost : public HostApp {
public:
    static constexpr int kDefaultMaxDetailScale = 4;

    explicit StageHost(int windowWidth = 640, int windowHeight = 448);

    void setDetailScaling(bool on, int maxDetailScale = kDefaultMaxDetailScale);
    bool detailScaling() const { return detailScaling_; }
    // Image pixels per logical pixel for the next render: 1 without a logical view, with
    // detail scaling off, or while the window shows the logical screen below twice its size.
    int renderScale() const;

    const std::shared_ptr<Stage>& stage() const { return stage_; }

    void setLogicalView(std::shared_ptr<DisplayObject> node, int width, int height);
    void clearLogicalView();

    void resize(int windowWidth, int windowHeight) override;
    // MainThread::pump(), then enterFrame to every listener.
    void advanceFrame() override;
    // Draws the frame; when nothing it depends on has changed since the last call, returns
    // the last image as it is, marked unchanged, without drawing.
    FrameImage render() override;
    Placement placement() const override;

    // With coalescing on (the game's own loop turns it on), pointer motion costs at most one
    // hit test a frame however many moves arrive: the first move of a frame goes to the stage
    // at once, later ones only leave the newest position, which goes to the stage at the
    // start of the next frame or before a press or release. Off, every move goes at once.
    void setCoalesceMoves(bool on) { coalesceMoves_ = on; }
    void mouseDown(double x, double y) override {
        flushMove();
        stage_->mouseDown(x, y);
    }
    void mouseUp(double x, double y) override {
        flushMove();
        stage_->mouseUp(x, y);
    }
    void mouseMove(double x, double y) override;
    void keyDown(int keyCode, int charCode) override { stage_->keyDown(keyCode, charCode); }
    void keyUp(int keyCode, int charCode) override { stage_->keyUp(keyCode, charCode); }

    // The last rendered image.
    const BitmapData& frame() const { return frame_; }

private:
    void flushMove();
    // Logical view matrix (logical pixels to window pixels), identity when there is none.
    bool viewMatrix(Matrix& m) const;

    std::shared_ptr<Stage> stage_;
    std::weak_ptr<DisplayObject> view_;
    bool hasView_ = false;
    bool detailScaling_ = false;
    int maxDetailScale_ = kDefaultMaxDetailScale;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    BitmapData frame_;
    Renderer renderer_;
    bool rendered_ = false;
    std::uint64_t renderedFingerprint_ = 0;
    bool coalesceMoves_ = false;
    bool movedThisFrame_ = false;
    bool movePending_ = false;
    double pendingX_ = 0;
    double pendingY_ = 0;
};

}  // namespace ysmar::platform
