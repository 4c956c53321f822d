#pragma once

#include "platform/MouseEvent.h"
#include "ui/ScrollList.h"

#include <memory>

namespace ysmar::ui {

// The element chart: attacking types down the left, defending types along the top, a
// mark where an attack is strong or weak. The grid scrolls under a fixed header; a click
// on a cell or an icon names the types in a small dialogue box.
class TypeTable : public ScrollList {
public:
    TypeTable();

    // Opens the name box of type t (0 to 16); anything else does nothing.
    virtual void getType(int t);
    // The header's and the grid's click handlers.
    virtual void getTypeDetail(platform::MouseEvent& e);
    virtual void getDetail(platform::MouseEvent& e);

    const std::shared_ptr<platform::Sprite>& header() const { return header_; }
    const std::shared_ptr<platform::Sprite>& legend() const { return legend_; }

protected:
    void created() override;

private:
    std::shared_ptr<platform::Sprite> header_;
    std::shared_ptr<platform::Sprite> legend_;
    std::shared_ptr<Text> attacker_;
};

}  // namespace ysmar::ui
