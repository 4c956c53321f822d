/*
 * Shows a follower's first four skill slots as rows and routes clicks on them. created builds each
 * row and stores its container, clickable button and neutral overlay in rows_, indexed by slot. A
 * click reaches rowClicked through a weak pointer. rowClicked either hands the slot to onSelect or
 * flips the slot's bit in skills_enabled. showEnabled then dims the row and shows the overlay
 * while that bit is clear.
 */
#include "screens/ShowSkills.h"

#include "battle/SpellButtons.h"
#include "model/Follower.h"
#include "platform/MouseEvent.h"
#include "screens/FollowerTypeInfo.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Frame.h"
#include "ui/Text.h"

#include <algorithm>

namespace ysmar::ui {

ShowSkills::ShowSkills(std::shared_ptr<Follower> follower, std::function<void(int)> onSelect, int newSkill,
                       bool canToggle)
    : Window(280, onSelect ? 194 : 158, 1, true, 2, true),
      follower(std::move(follower)),
      onSelect_(std::move(onSelect)),
      newSkill_(newSkill),
      canToggle_(canToggle) {}

void ShowSkills::created() {
    const FollowerType& species = *follower->type;
    double y = 20;
    if (onSelect_) {
        addChild(Text::label("Replace which skill with:", 4, 4));
        // An invalid newSkill leaves newSkillRow_ null.
        if (skill::Skill::valid(newSkill_)) {
            newSkillRow_ = FollowerTypeInfo::addSpell(species, *skill::Skill::list[newSkill_], *this, 4, 16, false,
                                                      follower.get());
        }
        Frame::drawWhiteDivider(graphics(), 4, 52, 272);
        y = 56;
    } else {
        Frame::drawWhiteDivider(graphics(), 4, 17, 272);
        auto title = std::make_shared<Text>(0xFFFFFF, 10, 272, 1, follower->name + "'s Skills:");
        title->setX(4);
        title->setY(4);
        addChild(title);
    }
    // Listeners hold only a weak pointer, so they never keep a closed window alive.
    std::weak_ptr<ShowSkills> weak = std::static_pointer_cast<ShowSkills>(shared_from_this());
    // Slots past the follower's skill count get id -1 and show as unknown.
    const int shown = std::min<int>(ROWS, static_cast<int>(follower->skills.size()));
    for (int i = 0; i < ROWS; ++i, y += 34) {
        const int id = i < shown ? follower->skills[static_cast<std::size_t>(i)] : -1;
        if (!skill::Skill::valid(id)) {
            auto unknown = std::make_shared<platform::Sprite>();
            FollowerTypeInfo::addUnknownSpell(*unknown, 4, y);
            addChild(unknown);
            // An empty Row keeps rows_ aligned with slot indexes, so row() and rowButton() return
            // null here and showEnabled skips the slot.
            rows_.push_back({});
            continue;
        }
        Row row;
        row.container = std::make_shared<platform::Sprite>();
        row.button = FollowerTypeInfo::addSpell(species, *skill::Skill::list[static_cast<std::size_t>(id)],
                                                *row.container, 4, y, clickable(), follower.get());
        if (clickable()) {
            row.button->addEventListener(platform::MouseEvent::MOUSE_UP,
                                         platform::EventDispatcher::typed<platform::MouseEvent>(
                                             [weak, i](platform::MouseEvent&) {
                                                 if (auto self = weak.lock()) {
                                                     self->rowClicked(i);
                                                 }
                                             }));
        }
        row.neutral = Main::createCoreSprite(Main::SKILL_BG + 15);
        // Inserted at index 0, so it sits under the button's other children; showEnabled only
        // switches its visibility.
        row.button->addChildAt(row.neutral, 0);
        rows_.push_back(row);
        // This must follow push_back, since showEnabled reads rows_[i].
        showEnabled(i);
        addChild(row.container);
    }
}

std::shared_ptr<platform::Sprite> ShowSkills::row(int i) const {
    return i >= 0 && i < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(i)].container : nullptr;
}

std::shared_ptr<platform::Sprite> ShowSkills::rowButton(int i) const {
    return i >= 0 && i < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(i)].button : nullptr;
}

void ShowSkills::rowClicked(int i) {
    if (close_ || isPaused()) {
        return;
    }
    Main::playSFX("click");
    if (onSelect_) {
        // Holds the window alive while onSelect runs, because the callback may close it.
        auto keep = shared_from_this();
        onSelect_(i);
    } else if (canToggle_) {
        enableSkill(i);
    }
}

void ShowSkills::enableSkill(int i) {
    // Keeps 1 << i inside the int below the sign bit; slot 2 flips the bit worth 4.
    if (i < 0 || i >= 31) {
        return;
    }
    follower->skills_enabled ^= 1 << i;
    showEnabled(i);
}

void ShowSkills::showEnabled(int i) {
    if (i < 0 || i >= static_cast<int>(rows_.size()) || !rows_[static_cast<std::size_t>(i)].container) {
        return;
    }
    const Row& row = rows_[static_cast<std::size_t>(i)];
    const bool on = (follower->skills_enabled & (1 << i)) != 0;
    // A switched-on row keeps full brightness; a switched-off row drops to 0.75 and shows the
    // overlay.
    SpellButtons::darken(*row.container, on ? 1.0 : 0.75);
    row.neutral->setVisible(!on);
}

}  // namespace ysmar::ui
