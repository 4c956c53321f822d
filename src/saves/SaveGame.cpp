/*
 * Builds the save menu: one row per existing save, then a "New Save Slot" row and an "Upload Save"
 * row. Picking a named row asks for confirmation first and saves only if the window still exists;
 * the new row saves at once under the first unused "save" name. Either way the window closes and a
 * notice reports the result. addTitleBar and notice serve the load and download lists too.
 */
#include "saves/SaveGame.h"

#include "saves/TLDB.h"
#include "shell/Main.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
#include "ui/Frame.h"
#include "ui/Text.h"

#include <algorithm>

namespace ysmar::ui {

namespace {

// Slot names stop at three digits: the file layer accepts no other.
constexpr int kLastSlot = 999;

}  // namespace

// The height allows one row per save plus one for the new-slot row.
SaveGame::SaveGame(std::vector<std::string> names)
    : ScrollList(SaveSlot::WIDTH, (static_cast<int>(names.size()) + 1) * SaveSlot::HEIGHT, true, false),
      saves(std::move(names)) {
    // The rows capture the window: they live in its content and die with it.
    for (std::size_t i = 0; i < saves.size(); ++i) {
        auto row = SaveSlot::create(saves[i], [this](SaveSlot& r) { checkSave(r); });
        row->setY(static_cast<double>(SaveSlot::HEIGHT * i));
        inner_->addChild(row);
    }
    const double end = static_cast<double>(SaveSlot::HEIGHT * saves.size());
    auto fresh = SaveSlot::create(std::nullopt, [this](SaveSlot& r) { checkSave(r); }, "New Save Slot",
                                  "Click to save in a new slot.");
    fresh->setY(end);
    inner_->addChild(fresh);
    auto upload = SaveSlot::create(std::nullopt, [this](SaveSlot& r) { uploadSave(r); }, "Upload Save",
                                   "Click to upload to TLDB/Net.");
    // The upload row sits only a caption height below the new-slot row.
    upload->setY(end + SaveSlot::CAPTION_HEIGHT);
    inner_->addChild(upload);
}

void SaveGame::created() {
    addTitleBar(*this, "Choose a Slot to Save");
}

bool SaveGame::containsSave(const std::string& name) const {
    return std::find(saves.begin(), saves.end(), name) != saves.end();
}

std::string SaveGame::newSlotName() const {
    // Tries k = 1, 2, ... and returns the first name not in saves: with the names for 1 and 3
    // taken, k = 2 wins; with all 999 taken the result is empty.
    for (int k = 1; k <= kLastSlot; ++k) {
        std::string name = "save" + SaveSlot::padZero3(k);
        if (!containsSave(name)) {
            return name;
        }
    }
    return "";
}

void SaveGame::checkSave(SaveSlot& row) {
    if (isPaused() || isClosing() || isMoving()) {
        return;
    }
    Main::playSFX("click");
    if (row._name) {
        std::weak_ptr<SaveGame> self = std::static_pointer_cast<SaveGame>(shared_from_this());
        // The name is copied, so the confirmation never reads the row.
        std::string name = *row._name;
        Main::openMenuLater(Window::createReadFirst<ConfirmWindow>(
            "Are you sure you wish to overwrite this slot?", [self, name] {
                if (auto w = self.lock()) {
                    w->doSave(name);
                }
            }));
        return;
    }
    doSave(newSlotName());
}

void SaveGame::doSave(const std::string& name) {
    // Written atomically: a failed write leaves the old file and is reported as such.
    const bool saved = !name.empty() && Main::saveGame(name);
    beginClose();
    notice(saved ? "Game Successfully Saved!" : "Unable to Save Game!");
}

void SaveGame::uploadSave(SaveSlot&) {
    if (isPaused() || isClosing()) {
        return;
    }
    tldb::TLDB::uploadSave();
}

void SaveGame::addTitleBar(ScrollList& list, const std::string& title) {
    const int width = list.winWidth();
    auto bar = std::make_shared<platform::Sprite>();
    Frame::drawFrame(bar->graphics(), 0, 0, width, 22);
    bar->setY(-20);
    auto text = std::make_shared<Text>(0xFFFFFF, 10, width, 1, title);
    text->setY(6);
    bar->addChild(text);
    // The children at index 1 and 2 are shifted 8 and 6 pixels left when present; the bar is then
    // inserted at index 1, above child 0 and below them.
    if (list.numChildren() > 1) {
        auto close = list.getChildAt(1);
        close->setX(close->x() - 8);
    }
    if (list.numChildren() > 2) {
        auto hint = list.getChildAt(2);
        hint->setX(hint->x() - 6);
    }
    list.addChildAt(bar, 1);
}

void SaveGame::notice(const std::string& text, int alignh) {
    Main::openMenuLater(Window::create<DialogBox>(text, DialogBox::Handler{}, true, 0, 30, 1, alignh));
}

}  // namespace ysmar::ui
