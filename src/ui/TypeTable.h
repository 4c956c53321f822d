#pragma once

#include "ui/ScrollList.h"

namespace ysmar::ui {

// The element chart: attackers down the left, defenders along the top, a mark where an
// attack is strong or weak.
// TODO(TypeTable): the header, the legend and the name boxes of clicked cells come with
// the toolkit's type chart; this is the grid alone.
class TypeTable : public ScrollList {
public:
    TypeTable();
};

}  // namespace ysmar::ui
