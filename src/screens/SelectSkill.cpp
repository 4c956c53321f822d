/*
 * Lists every offered skill as a clickable row drawn for the species being designed. The height
 * comes from offered() in the constructor, and created calls offered() again, so both agree while
 * Skill::list is unchanged. A click reports the slot given at construction and the skill id, then
 * closes the list.
 */
#include "screens/SelectSkill.h"

#include "model/FollowerType.h"
#include "platform/MouseEvent.h"
#include "screens/FollowerTypeInfo.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/PickList.h"

namespace ysmar::ui {

SelectSkill::SelectSkill(std::shared_ptr<const FollowerType> species, int slot, std::function<void(int, int)> onSelect)
    : ScrollList(WIDTH, ITEM * static_cast<int>(offered().size()) + 8, true),
      species_(std::move(species)),
      slot_(slot),
      onSelect_(std::move(onSelect)) {}

// Skill ids keep their table index: if "Reap" were at 2, the result would be {0, 1, 3, ...}.
std::vector<int> SelectSkill::offered() {
    std::vector<int> ids;
    for (std::size_t i = 0; i < skill::Skill::list.size(); ++i) {
        if (skill::Skill::list[i]->name != "Reap") {
            ids.push_back(static_cast<int>(i));
        }
    }
    return ids;
}

void SelectSkill::created() {
    double y = 4;
    std::weak_ptr<SelectSkill> weak = std::static_pointer_cast<SelectSkill>(shared_from_this());
    for (int id : offered()) {
        auto row = FollowerTypeInfo::addSpell(*species_, *skill::Skill::list[static_cast<std::size_t>(id)], *inner_, 4,
                                              y, true);
        row->addEventListener(platform::MouseEvent::MOUSE_UP, [weak, id](platform::Event&) {
            auto list = weak.lock();
            // Ignored while the list moves, is paused or closes, so a second click cannot report
            // twice.
            if (!list || list->isMoving() || list->isPaused() || list->isClosing()) {
                return;
            }
            Main::playSFX("click");
            // Marked as reported before closing, and the callback gets a copy, so it runs even
            // though the list is closing.
            list->markReported();
            list->beginClose();
            if (auto report = list->onSelect_) {
                report(list->slot_, id);
            }
        });
        y += ITEM;
    }
    PickList::addTitle(*this, WIDTH, "Select Skill:");
}

}  // namespace ysmar::ui
