/*
 * Drives a Stage for one window. Mouse moves can be coalesced to at most one per frame, with the
 * last waiting move sent when the frame advances. advanceFrame sends that move, pumps the main
 * thread's queued work and hooks, then sends enterFrame. When a logical view node is set and is on
 * the stage, render draws only that node's logical rectangle, enlarged by a whole detail factor,
 * and placement reports where that rectangle lands in the window. A fingerprint of the stage, the
 * image transform and the background colour lets render hand back the previous image untouched.
 */
#include "platform/StageHost.h"

#include "platform/MainThread.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ysmar::platform {

StageHost::StageHost(int windowWidth, int windowHeight)
    : stage_(std::make_shared<Stage>(windowWidth, windowHeight)),
      frame_(windowWidth, windowHeight, false, 0) {}

void StageHost::setLogicalView(std::shared_ptr<DisplayObject> node, int width, int height) {
    view_ = node;
    // hasView_ stays true after the weak view_ expires; viewMatrix then falls back to the whole
    // stage.
    hasView_ = node != nullptr;
    viewWidth_ = width;
    viewHeight_ = height;
}

void StageHost::clearLogicalView() {
    view_.reset();
    hasView_ = false;
}

void StageHost::resize(int windowWidth, int windowHeight) {
    stage_->setSize(windowWidth, windowHeight);
}

void StageHost::mouseMove(double x, double y) {
    // The first move of a frame goes through at once; later ones only overwrite the waiting
    // position, so the last one wins.
    if (coalesceMoves_ && movedThisFrame_) {
        movePending_ = true;
        pendingX_ = x;
        pendingY_ = y;
        return;
    }
    movedThisFrame_ = true;
    stage_->mouseMove(x, y);
}

void StageHost::flushMove() {
    if (movePending_) {
        movePending_ = false;
        stage_->mouseMove(pendingX_, pendingY_);
    }
}

void StageHost::advanceFrame() {
    // The flushed move counts as the new frame's move, so a further move in that frame waits
    // again.
    movedThisFrame_ = movePending_;
    flushMove();
    // Main-thread work, such as SilentAudio's frame hook, runs before enterFrame listeners.
    MainThread::pump();
    EventDispatcher::dispatchEnterFrame();
}

bool StageHost::viewMatrix(Matrix& m) const {
    if (!hasView_) {
        return false;
    }
    auto node = view_.lock();
    // The view must be on this very stage, and its matrix invertible, or rendering falls back to
    // the whole stage.
    if (!node || node->stage() != stage_) {
        return false;
    }
    m = node->concatenatedMatrix();
    return m.invertible();
}

void StageHost::setDetailScaling(bool on, int maxDetailScale) {
    detailScaling_ = on;
    maxDetailScale_ = std::max(1, maxDetailScale);
}

int StageHost::renderScale() const {
    Matrix view;
    if (!detailScaling_ || !viewMatrix(view)) {
        return 1;
    }
    // The smaller of the two axes' scales, so that the image never has more pixels than
    // the window shows in either direction.
    const double sx = std::hypot(view.a, view.b);
    const double sy = std::hypot(view.c, view.d);
    const double s = std::min(sx, sy);
    // A view scaled 3.4 across and 2.7 down gives s = 2.7 and a factor of 2, capped by
    // maxDetailScale_. The 1e-9 keeps a computed 2.9999999999 at 3.
    if (s < 2) {
        return 1;
    }
    return std::min(static_cast<int>(std::floor(s + 1e-9)), maxDetailScale_);
}

FrameImage StageHost::render() {
    Matrix view;
    int w = stage_->stageWidth(), h = stage_->stageHeight();
    Matrix toImage;
    if (viewMatrix(view)) {
        const int k = renderScale();
        w = viewWidth_ * k;
        h = viewHeight_ * k;
        // Maps stage coordinates into the view's logical space and then up by k; a 320 by 240 view
        // at k = 2 gives a 640 by 480 image.
        toImage = view.inverted();
        toImage.concat(Matrix::scaling(k, k));
    }
    // Nothing the picture depends on has changed: the last one stands.
    std::uint64_t fingerprint = Renderer::fingerprint(*stage_);
    for (double v : {toImage.a, toImage.b, toImage.c, toImage.d, toImage.tx, toImage.ty}) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        // Each coefficient's raw bits are folded in by xor and multiply, so a change in the
        // transform changes the fingerprint.
        fingerprint = (fingerprint ^ bits) * 1099511628211ull;
    }
    fingerprint = (fingerprint ^ stage_->color()) * 1099511628211ull;
    // The old image is reused only when its size also matches; it comes back with the extra true
    // field, which the fresh path leaves at its default.
    if (rendered_ && fingerprint == renderedFingerprint_ && frame_.width() == w && frame_.height() == h) {
        const BitmapData& frame = frame_;
        return FrameImage{frame.pixels(), frame.width(), frame.height(), true};
    }
    if (frame_.width() != w || frame_.height() != h) {
        frame_.reset(w, h, stage_->color());
    } else {
        // The background is filled fully opaque, since the stored colour has no alpha.
        frame_.fillRect(frame_.rect(), 0xFF000000u | stage_->color());
    }
    renderer_.render(*stage_, frame_, toImage);
    rendered_ = true;
    renderedFingerprint_ = fingerprint;
    return FrameImage{frame_.pixels(), frame_.width(), frame_.height()};
}

Placement StageHost::placement() const {
    Matrix view;
    if (!viewMatrix(view)) {
        return Placement{0, 0, double(stage_->stageWidth()), double(stage_->stageHeight())};
    }
    // The view's logical rectangle mapped through its matrix is where the image lands in the
    // window.
    Rectangle r = view.transformRect({0, 0, double(viewWidth_), double(viewHeight_)});
    return Placement{r.x, r.y, r.width, r.height};
}

}  // namespace ysmar::platform
