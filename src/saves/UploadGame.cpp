/*
 * Builds the upload slot picker from a listing: one preview row per shown entry, then a "New Save
 * Slot" row when fewer than MAX_SAVES are shown. A click maps the row to an id with idOf, asks
 * through a ConfirmWindow before overwriting, then serializes the game in play, closes every menu
 * and uploads the record.
 */
#include "saves/UploadGame.h"

#include "saves/SaveGame.h"
#include "shell/Main.h"
#include "ui/ConfirmWindow.h"

namespace ysmar::tldb {

UploadGame::UploadGame(const TLDB::Listing& listing)
    : ScrollList(ui::SaveSlot::WIDTH,
                 ui::SaveSlot::HEIGHT * listing.shown() +
                     (listing.shown() < MAX_SAVES ? ui::SaveSlot::CAPTION_HEIGHT : 0),
                 true, false) {
    const int n = listing.shown();
    // The rows capture the window: they live in its content and die with it.
    for (int i = 0; i < n; ++i) {
        // The header is copied into the loader, which ignores its argument and always returns that
        // header; TLDB::MAX_LISTED_HEADER is passed with it as the preview's cap.
        const auto header = listing.headers[static_cast<std::size_t>(i)];
        auto row = ui::SaveSlot::create(
            listing.saves[static_cast<std::size_t>(i)], [this](ui::SaveSlot& r) { checkSave(r); }, "", "",
            [header](const std::string&) {
                return std::optional<platform::ByteArray>(platform::ByteArray(header));
            },
            TLDB::MAX_LISTED_HEADER);
        row->setY(ui::SaveSlot::HEIGHT * i);
        inner_->addChild(row);
        rows.push_back(row);
    }
    if (n < MAX_SAVES) {
        auto fresh = ui::SaveSlot::create(
            std::nullopt, [this](ui::SaveSlot& r) { checkSave(r); }, "New Save Slot",
            "Click to save in a new slot.");
        // The new-slot row is kept out of rows, so idOf gives it 0; with three entries it sits at
        // 3 * HEIGHT.
        fresh->setY(ui::SaveSlot::HEIGHT * n);
        inner_->addChild(fresh);
    }
}

void UploadGame::created() {
    ui::SaveGame::addTitleBar(*this, "Choose a Slot to Upload");
}

int UploadGame::idOf(const ui::SaveSlot& row) const {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].get() == &row) {
            // The third row (index 2) gives id 3.
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void UploadGame::checkSave(ui::SaveSlot& row) {
    if (isPaused() || isClosing() || isMoving()) {
        return;
    }
    Main::playSFX("click");
    const int id = idOf(row);
    // A new slot overwrites nothing, so it is saved without asking.
    if (id == 0) {
        doSave(0);
        return;
    }
    // The confirmation holds only a weak reference: if this window is gone before the answer,
    // nothing is uploaded.
    std::weak_ptr<UploadGame> self = std::static_pointer_cast<UploadGame>(shared_from_this());
    Main::openMenuLater(ui::Window::createReadFirst<ui::ConfirmWindow>(
        "Are you sure you wish to overwrite this slot?", [self, id] {
            if (auto w = self.lock()) {
                w->doSave(id);
            }
        }));
}

void UploadGame::doSave(int id) {
    platform::ByteArray bytes;
    Main::instance->save(bytes);
    Main::closeAll();
    TLDB::uploadGame(id, bytes);
}

}  // namespace ysmar::tldb
