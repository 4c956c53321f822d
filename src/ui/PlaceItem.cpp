/*
 * Builds the placement prompt as a dialog box. It shows the text from getText and an item frame at
 * half scale. Mouse input is off, so clicks reach the area below. Once created, the prompt
 * installs itself as the static Followers::onBump handler. That handler closes the prompt and,
 * when it has a walker, passes the bump to onPlace.
 */
#include "ui/PlaceItem.h"

#include "model/Item.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "ui/ItemPopup.h"

namespace ysmar::ui {

namespace {

// Marker byte written at both ends of the prompt text. GREEN and WHITE colour the item name inside
// it.
constexpr char INSTANT = static_cast<char>(192);
using item_text::GREEN;
using item_text::WHITE;

}  // namespace

PlaceItem::PlaceItem(const std::string& name, const std::string& description, int background, int icon,
                     PlaceHandler onPlace)
    : DialogBox(getText(name, description), nullptr, false, 0, 26, 3, 0, 0), onPlace_(std::move(onPlace)) {
    addPart(ItemPopup::frameWithIcon(*this, 0.5, background, icon));
    // Clicks go through to the area below.
    setMouseEnabled(false);
    setMouseChildren(false);
}

void PlaceItem::created() {
    DialogBox::created();
    auto self = std::static_pointer_cast<PlaceItem>(shared_from_this());
    // Capturing `self` keeps the prompt alive for as long as this handler stays installed in
    // onBump.
    world::Followers::onBump = [self](const std::shared_ptr<world::Followers>& walker, int x, int y, int cell) {
        self->beginClose();
        // A null walker, as on cancel, only closes the prompt.
        if (walker && self->onPlace_) {
            self->onPlace_(walker, x, y, cell);
        }
    };
}

std::string PlaceItem::getText(const std::string& name, const std::string& description) {
    std::string text;
    text += INSTANT;
    text += "Click to place a ";
    text += GREEN;
    text += name;
    text += WHITE;
    text += ".\n";
    text += ItemPopup::twoLines(description);
    text += INSTANT;
    return text;
}

std::shared_ptr<PlaceItem> PlaceItem::createItem(int id, PlaceHandler onPlace) {
    // Rejects negative ids, ids past the catalogue and empty catalogue slots with a trace line and
    // null.
    if (id < 0 || static_cast<std::size_t>(id) >= Item::list.size() || !Item::list[static_cast<std::size_t>(id)]) {
        platform::trace("PlaceItem: no item " + std::to_string(id));
        return nullptr;
    }
    const Item& item = *Item::list[static_cast<std::size_t>(id)];
    // The icon index is ITEM_ST plus the item id. The background is the fixed SKILL_BG + 15.
    return Window::create<PlaceItem>(item.name, item.desc, Main::SKILL_BG + 15, Main::ITEM_ST + id,
                                     std::move(onPlace));
}

}  // namespace ysmar::ui
