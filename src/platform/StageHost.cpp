#include "platform/StageHost.h"

#include "platform/MainThread.h"

namespace ysmar::platform {

StageHost::StageHost(int windowWidth, int windowHeight)
    : stage_(std::make_shared<Stage>(windowWidth, windowHeight)),
      frame_(windowWidth, windowHeight, false, 0) {}

void StageHost::setLogicalView(std::shared_ptr<DisplayObject> node, int width, int height) {
    view_ = node;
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
    movedThisFrame_ = movePending_;
    flushMove();
    MainThread::pump();
    EventDispatcher::dispatchEnterFrame();
}

bool StageHost::viewMatrix(Matrix& m) const {
    if (!hasView_) {
        return false;
    }
    auto node = view_.lock();
    if (!node || node->stage() != stage_) {
        return false;
    }
    m = node->concatenatedMatrix();
    return m.invertible();
}

FrameImage StageHost::render() {
    Matrix view;
    int w = stage_->stageWidth(), h = stage_->stageHeight();
    Matrix toImage;
    if (viewMatrix(view)) {
        w = viewWidth_;
        h = viewHeight_;
        toImage = view.inverted();
    }
    if (frame_.width() != w || frame_.height() != h) {
        frame_.reset(w, h, stage_->color());
    } else {
        frame_.fillRect(frame_.rect(), 0xFF000000u | stage_->color());
    }
    renderer_.render(*stage_, frame_, toImage);
    return FrameImage{frame_.pixels(), frame_.width(), frame_.height()};
}

Placement StageHost::placement() const {
    Matrix view;
    if (!viewMatrix(view)) {
        return Placement{0, 0, double(stage_->stageWidth()), double(stage_->stageHeight())};
    }
    Rectangle r = view.transformRect({0, 0, double(viewWidth_), double(viewHeight_)});
    return Placement{r.x, r.y, r.width, r.height};
}

}  // namespace ysmar::platform
