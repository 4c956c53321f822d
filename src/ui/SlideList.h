#pragma once

#include "platform/Stage.h"
#include "ui/Text.h"
#include "ui/Window.h"

#include <memory>

namespace ysmar::ui {

// A modal window that shows one page at a time and slides sideways to the previous or
// next page: by the arrows beside the panel, the left and right arrow keys, or a drag.
// Subclasses say how many pages there are, which may be shown, and fill them.
class SlideList : public Window {
public:
    SlideList(int width, int height, int cur, bool closeButton = false);

    virtual void initCur(int c);
    virtual void drawFrame(platform::Sprite& page);
    virtual void updateCur(int direction);
    virtual void loadCur(platform::Sprite& page) { (void)page; }
    virtual int getMaxCur() const { return 0; }
    virtual bool canViewCur() const { return true; }
    virtual void stopMove();
    virtual bool isMoving() const;
    virtual bool prev();
    virtual bool next();

    int cur() const { return cur_; }
    const std::shared_ptr<platform::Sprite>& slide() const { return slide_; }
    const std::shared_ptr<Text>& leftArrow() const { return left_; }
    const std::shared_ptr<Text>& rightArrow() const { return right_; }

protected:
    void created() override;
    void destroy(platform::Event& e) override;
    void mouse_down(platform::MouseEvent& e) override;
    void mouse_up(platform::MouseEvent& e) override;
    void enter_frame(platform::Event& e) override;
    virtual void mouse_move(platform::MouseEvent& e);
    bool step(int direction);
    // Ends a drag of the pages: the stage's listeners go.
    void stopDragging();
    // Any release, wherever it is delivered.
    void released(platform::MouseEvent& e);

    std::shared_ptr<platform::Sprite> slide_;
    int cur_;
    std::shared_ptr<Text> left_;
    std::shared_ptr<Text> right_;
    double lastX_ = 0;
    std::weak_ptr<platform::Stage> listening_;
};

}  // namespace ysmar::ui
