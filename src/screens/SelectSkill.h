#pragma once

#include "ui/ScrollList.h"

#include <functional>
#include <memory>
#include <vector>

namespace ysmar {
class FollowerType;
}

namespace ysmar::ui {

// The skills offered for one of a designed species' four skill slots, drawn as that species
// would show them; every skill but "Reap". A click reports (slot, skill id) and closes the
// list.
class SelectSkill : public ScrollList {
public:
    static constexpr int WIDTH = 280;
    static constexpr int ITEM = 34;

    SelectSkill(std::shared_ptr<const FollowerType> species, int slot, std::function<void(int, int)> onSelect);

    // The skill ids offered, in table order.
    static std::vector<int> offered();

protected:
    void created() override;

private:
    std::shared_ptr<const FollowerType> species_;
    int slot_;
    std::function<void(int, int)> onSelect_;
};

}  // namespace ysmar::ui
