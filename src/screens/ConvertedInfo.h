#pragma once

#include "screens/FollowerTypeInfo.h"
#include "ui/SlideList.h"

#include <functional>
#include <memory>
#include <vector>

namespace ysmar {
class Follower;
}

namespace ysmar::ui {

// "New Follower Types": the species pages of followers whose species the player has just
// gained for the first time, one page each. Its continuation runs once it has closed.
class ConvertedInfo : public SlideList {
public:
    explicit ConvertedInfo(std::vector<std::shared_ptr<Follower>> converted, std::function<void()> onClose = nullptr);

    void drawFrame(platform::Sprite& page) override;
    int getMaxCur() const override { return static_cast<int>(converted_.size()) - 1; }
    void loadCur(platform::Sprite& page) override;
    bool onClose() override;

    const FollowerTypeInfo::Links& links() const { return links_; }

protected:
    void created() override;
    void mouse_up(platform::MouseEvent& e) override;

    std::vector<std::shared_ptr<Follower>> converted_;
    std::function<void()> onClose_;
    FollowerTypeInfo::Links links_;
};

}  // namespace ysmar::ui
