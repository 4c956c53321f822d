/*
 * Builds and animates one quick-menu entry. create makes the entry, adds its label and icon, sends
 * both mouse-down and mouse-up to click, and adds the entry to its MenuButton. The button then
 * calls begin and end as it unfolds and folds. Between those calls, a stage mouse-move listener
 * turns the entry under the pointer white and returns it to gold when the pointer leaves. Entry 0
 * stays visible as the folded icon and only its label toggles; the other entries show and hide as
 * a whole.
 */
#include "shell/MenuSelector.h"

#include "shell/Main.h"
#include "shell/MenuButton.h"

namespace ysmar {

using platform::Event;
using platform::MouseEvent;

namespace {
constexpr std::uint32_t kGold = 0xFFE981;
}  // namespace

std::array<int, 5> MenuSelector::menu_icon() {
    return {39, Main::SKILL_ST + 103, 40, Main::SKILL_ST + 51, 43};
}

MenuSelector::MenuSelector(const std::shared_ptr<MenuButton>& button, int entry, int y) : mode(button), id(entry) {
    setY(y);
    const std::string& name = menu_name[id];
    // The strip is 10 pixels per character plus the 32-pixel icon column: "View Items" gives 132.
    double width = 10.0 * static_cast<double>(name.size()) + 32;
    text = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0);
    text->setX(32);
    text->setY(11);
    auto& g = text->graphics();
    g.beginFill(0x333300, 0.75);
    g.drawRect(-32, -8, width, 26);
    g.endFill();
    // At alpha 0.01 this rectangle barely shows, and it reaches 4 pixels beyond the visible strip
    // above and below.
    g.beginFill(0x000000, 0.01);
    g.drawRect(-32, -12, width, 34);
    g.endFill();
    text->setText(name, true);
    ui::Text::_setColor(*this, kGold);
    if (id == 0) {
        text->setVisible(false);
    } else {
        setVisible(false);
    }
}

std::shared_ptr<MenuSelector> MenuSelector::create(const std::shared_ptr<MenuButton>& button, int id, int y) {
    auto e = std::make_shared<MenuSelector>(button, id, y);
    e->addChild(e->text);
    e->addChild(Main::createCoreSprite(menu_icon()[id]));
    e->addEventListener(MouseEvent::MOUSE_UP, e.get(), &MenuSelector::click);
    e->addEventListener(MouseEvent::MOUSE_DOWN, {e.get(), "click-down"}, [raw = e.get()](Event& ev) {
        if (auto* m = dynamic_cast<MouseEvent*>(&ev)) {
            raw->click(*m);
        }
    });
    e->addEventListener(Event::REMOVED_FROM_STAGE, e.get(), &MenuSelector::destroy);
    button->addChild(e);
    return e;
}

// Does nothing while a full menu is open. A press on any entry plays the click and calls select,
// so pressing the folded icon unfolds the column. A release acts only while the column is open, so
// releasing over an entry runs it. stopPropagation keeps the event from travelling on, for example
// to the stage listener that folds the button.
void MenuSelector::click(MouseEvent& e) {
    if (!Main::menus.empty()) {
        return;
    }
    auto button = mode.lock();
    if (!button) {
        return;
    }
    bool press = e.type() == MouseEvent::MOUSE_DOWN;
    if (!button->open && !press) {
        return;
    }
    if (press) {
        Main::playSFX("click");
    }
    e.stopPropagation();
    button->select(id);
}

// When the column unfolds, the press was on entry 0, the only visible entry, so entry 0 starts
// highlighted. The other entries start gold.
void MenuSelector::begin(int) {
    if (id == 0) {
        text->setVisible(true);
        ui::Text::_setColor(*this, 0xFFFFFF);
        isOver = true;
    } else {
        setVisible(true);
        ui::Text::_setColor(*this, kGold);
        isOver = false;
    }
    // A weak pointer keeps the stage from holding the entry alive. end and destroy remove the
    // listener through the stored stage.
    if (auto s = stage()) {
        s->addEventListener(MouseEvent::MOUSE_MOVE,
                            std::weak_ptr<MenuSelector>(std::static_pointer_cast<MenuSelector>(shared_from_this())),
                            &MenuSelector::mouse_move);
        listening_ = s;
    }
}

void MenuSelector::end(int) {
    if (id == 0) {
        text->setVisible(false);
    } else {
        setVisible(false);
    }
    ui::Text::_setColor(*this, kGold);
    if (auto s = listening_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &MenuSelector::mouse_move);
    }
    listening_.reset();
}

// Runs when the entry leaves the stage, so the stage keeps no mouse-move listener for an entry
// that is gone.
void MenuSelector::destroy(Event&) {
    if (auto s = listening_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &MenuSelector::mouse_move);
    }
    listening_.reset();
}

// The hit test uses the strip's width and 32 pixels of height from the entry's origin. isOver
// limits colour changes to the moments the pointer crosses the edge. Entering turns the entry
// white only while the button is open; leaving always turns it gold.
void MenuSelector::mouse_move(MouseEvent& e) {
    auto p = globalToLocal({e.stageX, e.stageY});
    double width = 10.0 * static_cast<double>(menu_name[id].size()) + 32;
    bool over = p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= 32;
    auto button = mode.lock();
    if (over) {
        if (!isOver) {
            if (button && button->open) {
                ui::Text::_setColor(*this, 0xFFFFFF);
            }
            isOver = true;
        }
    } else if (isOver) {
        ui::Text::_setColor(*this, kGold);
        isOver = false;
    }
}

}  // namespace ysmar
