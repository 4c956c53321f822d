#pragma once

#include "screens/FollowerTypeInfo.h"
#include "ui/SlideList.h"

#include <functional>

namespace ysmar::ui {

// The last step of a new game: the three starting species of the god's alignment, each
// on its species page with a "Choose" button. It cannot be clicked away; Escape asks
// whether to quit to the title.
class SelectFollower : public SlideList {
public:
    SelectFollower(int alignment, std::function<void(int)> onSelect);

    // The first starting species of an alignment (0 evil, 1 neutral, 2 good).
    static int firstSpecies(int alignment);

    int getMaxCur() const override { return 8; }
    bool canViewCur() const override;
    void loadCur(platform::Sprite& page) override;
    bool doClose(bool userRequest) override;
    bool canClose() const override { return false; }
    virtual void doSelect();
    virtual bool confirmClose();

    int alignment() const { return alignment_; }
    const FollowerTypeInfo::Links& links() const { return links_; }
    // The choice cannot be undone: the chooser waits until it has been read.
    void created() override;

protected:
    void mouse_up(platform::MouseEvent& e) override;

    int alignment_;
    std::function<void(int)> onSelect_;
    FollowerTypeInfo::Links links_;
};

}  // namespace ysmar::ui
