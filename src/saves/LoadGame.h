#pragma once

#include "saves/SaveSlot.h"
#include "ui/ScrollList.h"

#include <string>
#include <vector>

namespace ysmar::ui {

// "Choose a Slot to Load": one preview row per save file (the autosave too), then
// "Download Save" (the online service). Loading re-reads the file and loads all of it or
// nothing: a file changed or damaged since the preview leaves the running state as it was
// and is reported.
class LoadGame : public ScrollList {
public:
    explicit LoadGame(const std::vector<std::string>& names);

    virtual void loadGame(SaveSlot& row);
    virtual void downloadSave(SaveSlot& row);

    // Loads an uncompressed record only when all of it reads (then through a mosaic); false,
    // with the game in play untouched and no transition, otherwise.
    static bool loadRecord(platform::ByteArray& record);

protected:
    void created() override;
};

}  // namespace ysmar::ui
