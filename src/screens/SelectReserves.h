#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/Window.h"

namespace ysmar {
class Follower;
}

namespace ysmar::ui {

// A small pop-up showing the reserve followers in one row; a click on one that can still
// fight hands it to the caller and closes the pop-up.
class SelectReserves : public Window {
public:
    std::function<void(const std::shared_ptr<Follower>&)> onSelect;

    SelectReserves(const std::vector<std::shared_ptr<Follower>>& reserves,
                   std::function<void(const std::shared_ptr<Follower>&)> onSelect, bool modal = true);
};

}  // namespace ysmar::ui
