#include "saves/LoadGame.h"

#include "saves/SaveGame.h"
#include "saves/TLDB.h"
#include "shell/Main.h"
#include "shell/Mosaic.h"
#include "shell/SaveRecord.h"
#include "platform/Trace.h"

namespace ysmar::ui {

LoadGame::LoadGame(const std::vector<std::string>& names)
    : ScrollList(SaveSlot::WIDTH, static_cast<int>(names.size()) * SaveSlot::HEIGHT + SaveSlot::CAPTION_HEIGHT,
                 true, false) {
    // The rows capture the window: they live in its content and die with it.
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto row = SaveSlot::create(names[i], [this](SaveSlot& r) { loadGame(r); });
        row->setY(static_cast<double>(SaveSlot::HEIGHT * i));
        inner_->addChild(row);
    }
    auto download = SaveSlot::create(std::nullopt, [this](SaveSlot& r) { downloadSave(r); }, "Download Save",
                                     "Click to load from TLDB/Net.");
    download->setY(static_cast<double>(SaveSlot::HEIGHT * names.size()));
    inner_->addChild(download);
}

void LoadGame::created() {
    SaveGame::addTitleBar(*this, "Choose a Slot to Load");
}

void LoadGame::loadGame(SaveSlot& row) {
    if (isPaused() || isClosing() || isMoving() || !row.data || !row._name) {
        return;
    }
    Main::playSFX("click");
    // The file is read again and loaded whole or not at all: one changed or damaged since the
    // preview leaves everything as it was.
    transition::Mosaic::start();
    if (!Main::loadGame(*row._name)) {
        SaveGame::notice("Unable to Load Game!");
    }
}

bool LoadGame::loadRecord(platform::ByteArray& record) {
    if (!Main::instance) {
        return false;
    }
    {
        // Read whole into fresh objects first: a record that does not read changes nothing.
        platform::ByteArray probe(record);
        probe.setPosition(0);
        try {
            (void)SaveRecord::parse(probe);
        } catch (const std::exception& e) {
            platform::trace(std::string("not a saved game that can be loaded: ") + e.what());
            return false;
        }
    }
    transition::Mosaic::start();
    record.setPosition(0);
    return Main::instance->load(record);
}

void LoadGame::downloadSave(SaveSlot&) {
    if (isPaused() || isClosing()) {
        return;
    }
    tldb::TLDB::downloadSave();
}

}  // namespace ysmar::ui
