/*
 * Builds the detail window of one weapon: its icon row, its description and a stat line. When an
 * equip function is given, it also shows one clickable row for each follower of player_team that
 * can wield the weapon. Each row compares that follower's current weapon with this one through the
 * ChangeEquipment formatters. getHeight counts the same followers in advance, so the scroll height
 * matches the rows created() draws. Clicking a row closes the window and calls the equip function
 * with the weapon id and that follower.
 */
#include "screens/EquipmentInfo.h"

#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "screens/ChangeEquipment.h"
#include "screens/FollowerInfo.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

namespace ysmar::ui {

namespace {

// Adds a 10-point text at (x, y) in target and returns it, so callers can keep or adjust it.
std::shared_ptr<Text> line(platform::Sprite& target, std::uint32_t colour, const std::string& s, double x, double y,
                           int width = 0, int align = 0) {
    auto t = std::make_shared<Text>(colour, 10, width, align, s);
    t->setX(x);
    t->setY(y);
    target.addChild(t);
    return t;
}

}  // namespace

EquipmentInfo::EquipmentInfo(std::shared_ptr<Equipment> weapon, Equip equip)
    : ScrollList(280, getHeight(weapon, equip), true), weapon(std::move(weapon)), equip_(std::move(equip)) {}

int EquipmentInfo::kindOf(const Equipment& weapon) {
    return weapon.ranged ? 2 : 1;
}

int EquipmentInfo::getHeight(const std::shared_ptr<Equipment>& weapon, const Equip& equip) {
    // Without an equip function only the weapon row and stat line are shown, which fit in 52
    // pixels. Otherwise 71 pixels of header are followed by 40 per eligible follower; three
    // followers give 191. The filter must match the one in created().
    if (!equip) {
        return 52;
    }
    int n = 0;
    const int kind = kindOf(*weapon);
    for (const auto& f : Main::player_team) {
        n += f && f->canEquip(kind, weapon) ? 1 : 0;
    }
    return 71 + 40 * n;
}

std::string EquipmentInfo::strd(double oldValue, double newValue) {
    return ChangeEquipment::strd(oldValue, newValue);
}

std::string EquipmentInfo::str(int oldValue, int newValue) {
    return ChangeEquipment::str(oldValue, newValue);
}

std::uint32_t EquipmentInfo::col(double oldValue, double newValue) {
    return ChangeEquipment::col(oldValue, newValue);
}

std::string EquipmentInfo::statLine(const Equipment& weapon) {
    return "DAMAGE:" + Main::oneDecimal(weapon.damage) +
           " RANGE:" + (weapon.range >= 8 ? std::string("*") : std::to_string(weapon.range)) +
           " SPEED:" + std::to_string(10 - weapon.recharge);
}

void EquipmentInfo::give(int id, const std::shared_ptr<Follower>& follower) {
    // A null follower or an id outside Equipment::list does nothing.
    if (!follower || id < 0 || static_cast<std::size_t>(id) >= Equipment::list.size()) {
        return;
    }
    const auto& weapon = Equipment::list[static_cast<std::size_t>(id)];
    // The inventory is grown with zero counts so that the id always indexes a valid slot.
    if (static_cast<std::size_t>(id) >= Main::equipment_list.size()) {
        Main::equipment_list.resize(static_cast<std::size_t>(id) + 1, 0);
    }
    Main::equipment_list[static_cast<std::size_t>(id)] -= 1;
    // The weapon goes to the list of its kind.
    if (weapon->ranged) {
        follower->addRangedWeapon(weapon);
    } else {
        follower->addMeleeWeapon(weapon);
    }
    Main::playSFX("drop");
}

void EquipmentInfo::created() {
    auto& content = *inner_;
    FollowerInfo::addEquipment(*weapon, content, 4, 4, nullptr, -1);
    line(content, 0xFFFFFF, statLine(*weapon), 4, 39, 272, 1);
    if (!equip_) {
        return;
    }
    Frame::drawWhiteDivider(content.graphics(), 4, 52, 272);
    line(content, 0xFFFFFF, "Equip To (Irreversible!):", 4, 56);
    const int kind = kindOf(*weapon);
    std::weak_ptr<EquipmentInfo> weak = std::static_pointer_cast<EquipmentInfo>(shared_from_this());
    // Rows step by 40 from y = 96. A row's frame starts 27 above y, at 69 for the first, just
    // under the heading at 56, and its stat lines sit at y - 13 and y.
    double y = 96;
    for (const auto& f : Main::player_team) {
        if (!f || !f->canEquip(kind, weapon)) {
            continue;
        }
        auto row = std::make_shared<platform::Sprite>();
        row->setX(4);
        row->setY(y - 27);
        Frame::drawFrame(row->graphics(), 0, 0, 38, 38, true, 0x000000, 0.5);
        if (f->orig_type) {
            f->orig_type->drawRev(row->graphics(), 3.5, 3.5);
        }
        // The weapon in use now; a follower without one compares against nothing.
        const auto now = f->getEquip(kind);
        const double damage = now ? now->damage : 0;
        const int range = now ? now->range : 0;
        const int speed = now ? 10 - now->recharge : 0;
        const int background = now ? Main::getBGForType(now->type) : Main::SKILL_BG + 15;
        // The slot right of the portrait shows the current weapon's element background, or the
        // plain one when there is none, with the weapon drawn over it.
        Main::drawCore(row->graphics(), {38.5, 3.5, double(background)});
        if (now) {
            Main::drawCore(row->graphics(), {38.5, 3.5, double(Main::getEquipmentImage(now->id))});
        }
        line(*row, Main::LINK_COLOR, f->name, 74, 1);
        content.addChild(row);
        // Each stat is coloured and signed by how the new weapon compares with the current one,
        // for example "+1.5" in green when damage rises.
        line(content, col(damage, weapon->damage), "DAMAGE:" + strd(damage, weapon->damage), 78, y - 13);
        line(content, col(range, weapon->range), "RANGE:" + str(range, weapon->range), 78, y);
        line(content, col(speed, 10 - weapon->recharge), "SPEED:" + str(speed, 10 - weapon->recharge), 168, y);
        row->addEventListener(platform::MouseEvent::MOUSE_UP, {row.get(), "equip"}, [weak, f](platform::Event&) {
            auto self = weak.lock();
            if (!self || self->isMoving() || self->isPaused() || self->isClosing()) {
                return;
            }
            // A strong reference keeps the window alive through beginClose and the equip callback.
            auto keep = self;
            self->beginClose();
            Main::playSFX("click");
            if (self->equip_) {
                self->equip_(self->weapon->id, f);
            }
        });
        // rows_ follows player_team order, skipping followers that cannot equip the weapon.
        rows_.push_back(row);
        y += 40;
    }
}

}  // namespace ysmar::ui
