#pragma once

#include <memory>

#include "model/ItemFunc.h"

namespace ysmar::world {

class AreaRenderer;

// An area view as the rope and the tool items see it: the rope rule and position, the party's
// place, the cell words and the redraw.
class AreaSite : public ItemFunc::AreaSite {
public:
    explicit AreaSite(std::shared_ptr<AreaRenderer> view) : view_(std::move(view)) {}
    // The site of the view, or null without one.
    static std::shared_ptr<ItemFunc::AreaSite> of(std::shared_ptr<AreaRenderer> view);

    bool canUseRope() const override;
    platform::Point partyPosition() const override;
    void setRope(int x, int y) override;
    std::int32_t* cell(int x, int y) override;
    void refreshChunks() override;

private:
    std::shared_ptr<AreaRenderer> view_;
};

}  // namespace ysmar::world
