#pragma once

#include "platform/Sprite.h"
#include "ui/ScrollList.h"

#include <functional>
#include <memory>

namespace ysmar {
class CustomFollower;
}

namespace ysmar::ui {

// The look of a designed species put together one layer at a time: a row per layer with
// its part and option name, and a large preview. Every pick is applied to the window's own
// copy at once; "Ok" hands the copy over, any other way out reports nothing.
class CreateFollowerAppearance : public ScrollList {
public:
    static constexpr int ROW = 52;

    // look: the starting look (copied; never written), or none for a new one.
    CreateFollowerAppearance(std::function<void(std::shared_ptr<CustomFollower>)> onDone,
                             std::shared_ptr<const CustomFollower> look = nullptr);

    std::shared_ptr<platform::Sprite> preview;
    std::shared_ptr<CustomFollower> image;

    virtual void updatePreview();
    virtual void updateLayer(int layer);
    virtual void selectLayer(int layer);
    virtual void _updateLayer(int layer, int option);

protected:
    void created() override;

private:
    std::function<void(std::shared_ptr<CustomFollower>)> onDone_;
};

}  // namespace ysmar::ui
