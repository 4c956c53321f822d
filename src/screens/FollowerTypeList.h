#pragma once

#include "platform/Sprite.h"
#include "ui/ScrollList.h"
#include "ui/Text.h"

#include <memory>

namespace ysmar::ui {

// The species compendium: every species numbered (the three summoned kinds left out), the
// ones the player has met named with the number owned and opening their species page, the
// others "???".
class FollowerTypeList : public ScrollList {
public:
    FollowerTypeList();

    // Gives a row text an invisible hit area and opens the species page on a click.
    virtual void makeLink(Text& text, int speciesId);

    // The number of rows: every species but the three summoned kinds.
    static int rowCount();
    // The species shown on row r.
    static int speciesOfRow(int row);

protected:
    void created() override;
};

}  // namespace ysmar::ui
