#pragma once

#include "saves/SaveSlot.h"
#include "saves/TLDB.h"
#include "ui/ScrollList.h"

#include <memory>
#include <vector>

namespace ysmar::tldb {

// "Choose a Slot to Upload": one preview row per uploaded game, and "New Save Slot" while
// fewer than nine are uploaded. Overwriting asks first; the game in play is then uploaded
// under the row's place in the listing (1 to 9), or as a new entry (0).
class UploadGame : public ui::ScrollList {
public:
    static constexpr int MAX_SAVES = TLDB::MAX_SAVES;

    explicit UploadGame(const TLDB::Listing& listing);

    std::vector<std::shared_ptr<ui::SaveSlot>> rows;

    virtual void doSave(int id);
    virtual void checkSave(ui::SaveSlot& row);
    // The id of a row: its place in the listing from 1; 0 for the caption row.
    int idOf(const ui::SaveSlot& row) const;

protected:
    void created() override;
};

}  // namespace ysmar::tldb
