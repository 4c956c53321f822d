#pragma once

#include "saves/SaveSlot.h"
#include "saves/TLDB.h"
#include "ui/ScrollList.h"

#include <memory>
#include <vector>

namespace ysmar::tldb {

// "Choose a Slot to Download": one preview row per uploaded game; a click downloads that
// game and loads it whole, or reports that it could not and leaves the game as it was.
class DownloadGame : public ui::ScrollList {
public:
    explicit DownloadGame(const TLDB::Listing& listing);

    std::vector<std::shared_ptr<ui::SaveSlot>> rows;

    virtual void loadGame(ui::SaveSlot& row);

protected:
    void created() override;
};

}  // namespace ysmar::tldb
