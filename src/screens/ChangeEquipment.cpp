/*
 * Builds a scroll window showing a follower's current weapon of one kind with its damage, range
 * and speed. When a select function is given, it adds one clickable row for each other weapon of
 * that kind, showing the signed, coloured change of each stat. getHeight sizes the window from the
 * same list the rows come from, and created draws it. A click on a row goes through rowClicked,
 * which closes the window and hands the row's list index to the select function at most once.
 */
#include "screens/ChangeEquipment.h"

#include "model/Equipment.h"
#include "model/Follower.h"
#include "platform/MouseEvent.h"
#include "screens/FollowerInfo.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

#include <cmath>

namespace ysmar::ui {

namespace {

// A present weapon decides by its ranged flag; with no weapon, kind 2 stays 2 and any other value,
// 0 or 3 alike, becomes 1.
int kindOf(const Equipment* weapon, int kind) {
    if (weapon) {
        return weapon->ranged ? 2 : 1;
    }
    return kind == 2 ? 2 : 1;
}

// Ranges of 8 and above print as "*", so 12 shows "*" and 7 shows "7".
std::string rangeText(int range) {
    return range >= 8 ? std::string("*") : std::to_string(range);
}

std::shared_ptr<Text> changeText(platform::Sprite& target, std::uint32_t colour, int width, int align,
                              const std::string& text, double x, double y) {
    auto t = std::make_shared<Text>(colour, 10, width, align, text);
    t->setX(x);
    t->setY(y);
    target.addChild(t);
    return t;
}

}  // namespace

// The base is built before any member, so getHeight still sees the unmoved follower and weapon;
// kind_ can read weapon_ because it is declared after it.
ChangeEquipment::ChangeEquipment(std::shared_ptr<Follower> follower, std::shared_ptr<Equipment> weapon,
                                 Select select, int kind)
    : ScrollList(280, getHeight(*follower, weapon.get(), select != nullptr, kind), true),
      follower_(std::move(follower)),
      weapon_(std::move(weapon)),
      select_(std::move(select)),
      kind_(kindOf(weapon_.get(), kind)) {}

// Without a select function only the stats panel shows, 52 high. Otherwise each entry of the
// kind's list counts: with a weapon in use and 3 entries the height is 34 × 3 + 37 = 139, with
// none it is 34 × 4 + 37 = 173.
int ChangeEquipment::getHeight(const Follower& follower, const Equipment* weapon, bool select, int kind) {
    if (!select) {
        return 52;
    }
    const int n = static_cast<int>(follower.getEquipment(kindOf(weapon, kind)).size());
    // Without a weapon in use every weapon of the list gets a row.
    return 34 * (weapon ? n : n + 1) + 37;
}

std::string ChangeEquipment::strd(double oldValue, double newValue) {
    return newValue >= oldValue ? "+" + Main::oneDecimal(newValue - oldValue)
                                : "-" + Main::oneDecimal(oldValue - newValue);
}

std::string ChangeEquipment::str(int oldValue, int newValue) {
    // Differences above 9 collapse to "*": old 3 and new 15 give "+*", old 5 and new 5 give "+0".
    const int d = std::abs(newValue - oldValue);
    const std::string sign = newValue >= oldValue ? "+" : "-";
    return sign + (d > 9 ? std::string("*") : std::to_string(d));
}

std::uint32_t ChangeEquipment::col(double oldValue, double newValue) {
    if (newValue == oldValue) {
        return 0xFFFFFF;
    }
    return newValue > oldValue ? 0x60E000 : 0xFF0000;
}

void ChangeEquipment::created() {
    auto& content = *inner_;
    if (weapon_) {
        FollowerInfo::addEquipment(*weapon_, content, 4, 4, nullptr, -1);
    } else {
        FollowerInfo::addEmptyEquipment(content, kind_ == 2 ? "ranged" : "melee", 4, 4);
    }
    // Without a weapon in use the comparison starts from nothing.
    const double damage = weapon_ ? weapon_->damage : 0;
    const int range = weapon_ ? weapon_->range : 0;
    // Speed is shown as 10 minus the recharge, so a recharge of 3 reads as 7 and a lower recharge
    // compares green.
    const int speed = weapon_ ? 10 - weapon_->recharge : 0;
    changeText(content, 0xFFFFFF, 272, 1,
            "DAMAGE:" + Main::oneDecimal(damage) + " RANGE:" + rangeText(range) + " SPEED:" + std::to_string(speed),
            4, 39);
    if (!select_) {
        return;
    }
    Frame::drawWhiteDivider(content.graphics(), 4, 52, 272);
    changeText(content, 0xFFFFFF, 0, 0, "Change Equipment:", 4, 56);

    // Row listeners hold only a weak pointer, so rows owned by the window do not keep it alive,
    // and a click after it is gone does nothing.
    std::weak_ptr<ChangeEquipment> weak = std::static_pointer_cast<ChangeEquipment>(shared_from_this());
    const auto& list = follower_->getEquipment(kind_);
    double y = 91;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& w = list[i];
        // Empty entries and the weapon in use get no row, yet index stays the position in the
        // follower's full list: with the weapon in use at index 0 of three entries, the rows
        // report 1 and 2.
        if (!w || w == weapon_) {
            continue;
        }
        auto row = std::make_shared<platform::Sprite>();
        row->setX(4);
        row->setY(y - 22);
        Main::drawCore(row->graphics(), {0.5, 0.5, double(Main::getBGForType(w->type)), 0.5, 0.5,
                                         double(Main::getEquipmentImage(w->id))});
        changeText(*row, Main::LINK_COLOR, 0, 0, w->name, 36, 0);
        content.addChild(row);
        changeText(content, col(damage, w->damage), 0, 0, "DAMAGE:" + strd(damage, w->damage), 40, y - 11);
        changeText(content, col(range, w->range), 0, 0, "RANGE:" + str(range, w->range), 40, y);
        changeText(content, col(speed, 10 - w->recharge), 0, 0, "SPEED:" + str(speed, 10 - w->recharge), 130, y);
        const int index = static_cast<int>(i);
        row->addEventListener(platform::MouseEvent::MOUSE_UP,
                              platform::EventDispatcher::typed<platform::MouseEvent>([weak, index](platform::MouseEvent&) {
                                  if (auto self = weak.lock()) {
                                      self->rowClicked(index);
                                  }
                              }));
        rows_.push_back({row, index});
        y += 34;
    }
}

void ChangeEquipment::rowClicked(int index) {
    // The release that ends a drag of the list is no click.
    if (isMoving() || close_ || isPaused()) {
        return;
    }
    // keep holds the window through beginClose and the callback; select_ is cleared by hand
    // because a moved-from std::function is not surely empty.
    auto keep = shared_from_this();
    beginClose();
    Main::playSFX("click");
    if (auto select = std::move(select_)) {
        select_ = nullptr;
        select(index);
    }
}

}  // namespace ysmar::ui
