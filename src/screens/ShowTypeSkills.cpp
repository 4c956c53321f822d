/*
 * Shows a species' four skill slots and reveals only the first count of them. The count comes from
 * the constructor argument or, without one, from the player's known_follower entry for the
 * species. Hidden slots and invalid ids are drawn as unknown placeholders.
 */
#include "screens/ShowTypeSkills.h"

#include "model/FollowerType.h"
#include "screens/FollowerTypeInfo.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/Frame.h"
#include "ui/Text.h"

#include <algorithm>

namespace ysmar::ui {

ShowTypeSkills::ShowTypeSkills(const FollowerType& species, std::optional<int> count)
    : Window(280, 158, 1, true, 2, true), species_(species), count_(count ? *count : knownCount(species)) {}

int ShowTypeSkills::knownCount(const FollowerType& species) {
    const int id = species.id;
    const int k = id >= 0 && id < static_cast<int>(Main::known_follower.size()) ? Main::known_follower[id] : 0;
    // Known level k reveals k+1 slots: 0 gives 1, and 3 or more give 4. An id outside
    // known_follower counts as 0.
    return std::min(k + 1, 4);
}

void ShowTypeSkills::created() {
    Frame::drawWhiteDivider(graphics(), 4, 17, 272);
    auto title = std::make_shared<Text>(0xFFFFFF, 10, 272, 1, species_.name + "'s Skills:");
    title->setX(4);
    title->setY(4);
    addChild(title);
    const int count = std::clamp(count_, 0, 4);
    for (int i = 0; i < 4; ++i) {
        const double y = 20 + 34 * i;
        const int id = i < static_cast<int>(species_.skills.size()) ? species_.skills[i] : -1;
        if (i < count && skill::Skill::valid(id)) {
            FollowerTypeInfo::addSpell(species_, *skill::Skill::list[id], *this, 4, y, false, nullptr,
                                       i == 0 ? 1 : 5 * i);
        } else {
            FollowerTypeInfo::addUnknownSpell(*this, 4, y);
        }
    }
}

}  // namespace ysmar::ui
