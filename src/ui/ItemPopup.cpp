/*
 * Builds the found-thing pop-up, a non-closing 26 by 3 dialogue box with an icon beside it and a
 * solid panel under both. The factory functions look up the item, equipment or book catalogue and
 * pick the sprite-sheet cells, then pass name, description and cells to the constructor. getText
 * and twoLines make the message, and frameWithIcon draws the panel and places the icon. Opening
 * plays a sound only when sfx is set.
 */
#include "ui/ItemPopup.h"

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ysmar::ui {

namespace {

using item_text::GREEN;
using item_text::WHITE;

// Returns the catalogue entry, still owned by the list, or null and a trace line for an
// out-of-range id or an empty slot.
template <typename T>
const T* entry(const std::vector<std::shared_ptr<T>>& list, int id, const char* what) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size() || !list[static_cast<std::size_t>(id)]) {
        platform::trace(std::string("ItemPopup: no ") + what + " " + std::to_string(id));
        return nullptr;
    }
    return list[static_cast<std::size_t>(id)].get();
}

}  // namespace

// The text grid is 26 by 3 characters, a window of 260 by 38 pixels, bottom-aligned, with no close
// handler.
ItemPopup::ItemPopup(const std::string& name, const std::string& description, int background, int icon,
                     int count, bool sfx)
    : DialogBox(getText(name, description, count), nullptr, true, 2, 26, 3, 0, 0), sfx_(sfx) {
    icon_ = frameWithIcon(*this, 0.7, background, icon);
    addPart(icon_);
    // Resting 56 pixels higher than a bottom box of its size, and taking clicks that far
    // further down.
    height_ += 56;
    // A count over one is printed over the icon. It ignores the mouse so that clicks on it reach
    // the box.
    if (count > 1) {
        auto number = std::make_shared<Text>(0xFFFFFF, 10, 29, 2, std::to_string(count));
        number->setX(-37);
        number->setY(22);
        number->setMouseEnabled(false);
        addPart(number);
    }
}

std::shared_ptr<platform::Sprite> ItemPopup::frameWithIcon(DialogBox& box, double alpha, int background,
                                                           int icon) {
    // The panel runs from x -44 to 264, covering the 260-pixel text plus the icon column on the
    // left.
    Frame::drawFrame(box.graphics(), -44, -4, 308, box.winHeight() + 8, true, 0x000000, alpha);
    box.setX(50);
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->setX(-37);
    sprite->setY(3);
    // The icon is two drawCore triples: the background cell first, then the icon cell over it.
    Main::drawCore(sprite->graphics(),
                   {0.5, 0.5, static_cast<double>(background), 0.5, 0.5, static_cast<double>(icon)});
    return sprite;
}

void ItemPopup::init(platform::Event& e) {
    DialogBox::init(e);
    if (sfx_) {
        Main::playSFX("buy");
    }
}

std::string ItemPopup::twoLines(const std::string& description) {
    constexpr std::size_t cut = 24;
    if (description.size() <= cut) {
        return description;
    }
    // For example, with a blank at index 20 the first line is characters 0 to 19 and the second
    // holds at most 24 characters from index 21. Without a blank, the cut falls at index 24.
    std::size_t blank = description.rfind(' ', cut);
    std::size_t rest = blank == std::string::npos ? cut : blank + 1;
    std::size_t first = blank == std::string::npos ? cut : blank;
    return description.substr(0, first) + "\n" + description.substr(rest, cut);
}

std::string ItemPopup::getText(const std::string& name, const std::string& description, int count) {
    // A count of one says "a", and any other count is printed as a number.
    std::string text = count == 1 ? std::string("Found a ") : "Found " + std::to_string(count) + " ";
    // The GREEN and WHITE codes are palette codes 4 and 1 of DialogBox, 0x60E000 and 0xFFFFFF.
    text += GREEN;
    text += name;
    text += WHITE;
    text += "!\n";
    text += twoLines(description);
    return text;
}

std::shared_ptr<ItemPopup> ItemPopup::createItem(int id, int count, bool sfx) {
    const Item* item = entry(Item::list, id, "item");
    if (!item) {
        return nullptr;
    }
    return Window::create<ItemPopup>(item->name, item->desc, Main::SKILL_BG + 15, Main::ITEM_ST + id, count,
                                     sfx);
}

std::shared_ptr<ItemPopup> ItemPopup::createEquipment(int id, int count, bool sfx) {
    const Equipment* weapon = entry(Equipment::list, id, "equipment");
    if (!weapon) {
        return nullptr;
    }
    return Window::create<ItemPopup>(weapon->name, weapon->desc, Main::getBGForType(weapon->type),
                                     Main::EQUIPMENT_ST + id, count, sfx);
}

std::shared_ptr<ItemPopup> ItemPopup::createBook(int id, int count, bool sfx) {
    const Book* book = entry(Book::list, id, "book");
    if (!book) {
        return nullptr;
    }
    const bool known = skill::Skill::valid(book->skill);
    // A book with an invalid skill gets type -1 for its background.
    const int type = known ? skill::Skill::list[static_cast<std::size_t>(book->skill)]->type : -1;
    // Book icons follow the item icons on the sheet, so their cell is ITEM_ST plus the item count
    // plus the book id.
    auto popup = Window::create<ItemPopup>(book->name, book->getDesc(), Main::getBGForType(type),
                                           Main::ITEM_ST + static_cast<int>(Item::list.size()) + id, count,
                                           sfx);
    if (known) {
        // The taught skill's icon, faint over the book.
        auto skillIcon = Main::createCoreSprite(Main::SKILL_ST + book->skill);
        skillIcon->setAlpha(0.25);
        popup->icon()->addChild(skillIcon);
    }
    return popup;
}

std::shared_ptr<ItemPopup> ItemPopup::createGold(int amount, bool sfx) {
    // The gold cell lies 8 past the last book cell.
    const int icon = Main::ITEM_ST + static_cast<int>(Item::list.size()) + static_cast<int>(Book::list.size()) + 8;
    return Window::create<ItemPopup>("Gold", "It's a pile of gold!", Main::SKILL_BG + 5, icon, amount, sfx);
}

}  // namespace ysmar::ui
