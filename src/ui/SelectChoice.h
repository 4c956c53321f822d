#pragma once

#include "ui/ScrollList.h"

#include <functional>
#include <string>
#include <vector>

namespace ysmar::ui {

// A narrow scrolling list of text choices under a title; a click reports the index and
// closes the list.
class SelectChoice : public ScrollList {
public:
    static constexpr int WIDTH = 136;
    static constexpr int ITEM = 26;

    SelectChoice(std::vector<std::string> choices, std::function<void(int)> onSelect, std::string title);

protected:
    void created() override;

private:
    std::vector<std::string> choices_;
    std::function<void(int)> onSelect_;
    std::string title_;
};

}  // namespace ysmar::ui
