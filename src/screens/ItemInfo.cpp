#include "screens/ItemInfo.h"

#include "model/Item.h"

namespace ysmar::ui {

ItemInfo::ItemInfo(std::shared_ptr<Item> item, Use use)
    : Window(280, 120, 1, true, 2, true), item(std::move(item)), use(std::move(use)) {}

}  // namespace ysmar::ui
