#pragma once

#include "saves/SaveSlot.h"
#include "ui/ScrollList.h"

#include <string>
#include <vector>

namespace ysmar::ui {

// "Choose a Slot to Save": one preview row per save file, then "New Save Slot" (the first
// free save001 ... save999) and "Upload Save" (the online service). Overwriting a slot asks
// first; the save is written atomically and a failed write is reported, never announced as
// saved.
class SaveGame : public ScrollList {
public:
    // The slot names as listed (Main::listSaves), in that order.
    explicit SaveGame(std::vector<std::string> names);

    std::vector<std::string> saves;

    virtual bool containsSave(const std::string& name) const;
    virtual void doSave(const std::string& name);
    virtual void checkSave(SaveSlot& row);
    virtual void uploadSave(SaveSlot& row);

    // The first name save001 ... save999 not among `saves`; empty when all are taken.
    std::string newSlotName() const;

    // The title strip of a slot list: a patterned panel over the list holding the title,
    // inserted above the rows and below the close button, which moves 8 px to the left (the
    // scroll hint 6 px).
    static void addTitleBar(ScrollList& list, const std::string& title);
    // A short notice at the top of the screen (alignh 1: centred, 0: left).
    static void notice(const std::string& text, int alignh = 1);

protected:
    void created() override;
};

}  // namespace ysmar::ui
