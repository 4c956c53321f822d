#pragma once

#include "ui/ScrollList.h"

#include <functional>
#include <vector>

namespace ysmar::ui {

// The options of one appearance layer of a designed species, each with its picture. A
// click reports (layer, option) and leaves the list open for its owner to close.
class SelectLayer : public ScrollList {
public:
    static constexpr int WIDTH = 193;
    static constexpr int ITEM = 38;

    // race: the species' current RACE option, which decides the BOTTOM options offered.
    SelectLayer(int layer, std::function<void(int, int)> onSelect, int race);

    // The options offered for a layer, in order.
    static std::vector<int> options(int layer, int race);

protected:
    void created() override;

private:
    int layer_;
    std::function<void(int, int)> onSelect_;
    std::vector<int> options_;
};

}  // namespace ysmar::ui
