#pragma once

#include "ui/DialogBox.h"

#include <memory>
#include <string>

namespace ysmar::ui {

// Colour codes of the dialogue text, shared with the tool placement prompt.
namespace item_text {
inline constexpr char GREEN = 4;
inline constexpr char WHITE = 1;
}  // namespace item_text

// The message that tells the player what was found: "Found a <name>!" with the name in green
// and the description below it, beside the thing's icon. It only shows; the caller adds the
// item, weapon, book or gold to the player's possessions.
class ItemPopup : public DialogBox {
public:
    // Cells are ids of the core sprite sheet.
    ItemPopup(const std::string& name, const std::string& description, int background, int icon, int count,
              bool sfx);

    // Pop-ups for an entry of the item, equipment or book catalogue, and for gold. Null (and a
    // trace line) for an id outside its catalogue.
    static std::shared_ptr<ItemPopup> createItem(int id, int count, bool sfx);
    static std::shared_ptr<ItemPopup> createEquipment(int id, int count, bool sfx);
    static std::shared_ptr<ItemPopup> createBook(int id, int count, bool sfx);
    static std::shared_ptr<ItemPopup> createGold(int amount, bool sfx);

    // "Found a <name>!" (or "Found <count> <name>!") and the description on at most two lines.
    static std::string getText(const std::string& name, const std::string& description, int count);
    // The description as the pop-up and the tool prompt show it: unchanged up to 24
    // characters, else cut at its last blank at or before index 24 into two lines of which
    // the second keeps at most 24 characters. A first word longer than 24 is cut hard.
    static std::string twoLines(const std::string& description);
    // The shared look of the pop-up and the tool prompt: a solid panel reaching 40 pixels
    // further left than the text for the icon, the window at x 50, and the icon (background
    // cell, then the icon cell over it) that the caller adds.
    static std::shared_ptr<platform::Sprite> frameWithIcon(DialogBox& box, double alpha, int background,
                                                           int icon);

    bool sfx() const { return sfx_; }
    // The icon sprite (background and icon cell; a book's skill icon over them).
    const std::shared_ptr<platform::Sprite>& icon() const { return icon_; }

protected:
    void init(platform::Event& e) override;

private:
    bool sfx_;
    std::shared_ptr<platform::Sprite> icon_;
};

}  // namespace ysmar::ui
