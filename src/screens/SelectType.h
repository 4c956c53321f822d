#pragma once

#include "ui/ScrollList.h"

#include <functional>

namespace ysmar::ui {

// The element types offered for one of a designed species' two type slots; the second
// slot also offers "None" (-1). A click reports (slot, type) and closes the list.
class SelectType : public ScrollList {
public:
    static constexpr int WIDTH = 146;
    static constexpr int ITEM = 26;

    SelectType(int slot, std::function<void(int, int)> onSelect);

protected:
    void created() override;

private:
    int slot_;
    std::function<void(int, int)> onSelect_;
};

}  // namespace ysmar::ui
