/*
 * Lists uploaded games from a TLDB listing as save-slot rows. On a click it closes every menu and
 * downloads that row's game, loading it through LoadGame::loadRecord or posting a notice when it
 * does not load.
 */
#include "saves/DownloadGame.h"

#include "saves/LoadGame.h"
#include "saves/SaveGame.h"
#include "shell/Main.h"

namespace ysmar::tldb {

DownloadGame::DownloadGame(const TLDB::Listing& listing)
    : ScrollList(ui::SaveSlot::WIDTH, ui::SaveSlot::HEIGHT * listing.shown(), true, false) {
    const int n = listing.shown();
    for (int i = 0; i < n; ++i) {
        const auto header = listing.headers[static_cast<std::size_t>(i)];
        auto row = ui::SaveSlot::create(
            listing.saves[static_cast<std::size_t>(i)], [this](ui::SaveSlot& r) { loadGame(r); }, "", "",
            [header](const std::string&) {
                return std::optional<platform::ByteArray>(platform::ByteArray(header));
            },
            TLDB::MAX_LISTED_HEADER);
        row->setY(ui::SaveSlot::HEIGHT * i);
        inner_->addChild(row);
        rows.push_back(row);
    }
}

void DownloadGame::created() {
    ui::SaveGame::addTitleBar(*this, "Choose a Slot to Download");
}

void DownloadGame::loadGame(ui::SaveSlot& row) {
    if (isPaused() || isClosing() || isMoving() || !row.data) {
        return;
    }
    int id = 0;
    // The download id is the row's 1-based position: the third row asks for id 3; a row not in
    // rows leaves 0 and nothing happens.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].get() == &row) {
            id = static_cast<int>(i) + 1;
        }
    }
    if (id == 0) {
        return;
    }
    Main::playSFX("click");
    Main::closeAll();
    TLDB::downloadGame(id, [](platform::ByteArray& record) {
        if (!ui::LoadGame::loadRecord(record)) {
            ui::SaveGame::notice("Unable to Download Game!");
        }
    });
}

}  // namespace ysmar::tldb
