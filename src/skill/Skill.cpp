/*
 * Loads the skill catalogue from a byte stream into the static `list`, where each record's id is
 * its position in the stream, and writes records back in the same field order. It also derives
 * follower-dependent numbers (recharge, skill level, skill strength) and builds a skill's icon
 * with its mana cost label. It hands a skill's effect and AI score to the per-id tables in
 * SkillFunc and SkillPriority, so `checkCount` should run after `init` to confirm the catalogue
 * lines up with those tables.
 */
#include "skill/Skill.h"

#include <cmath>
#include <stdexcept>

#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/RecordText.h"
#include "model/FollowerType.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "shell/Main.h"
#include "skill/IconLabel.h"
#include "platform/Sprite.h"
#include "platform/Trace.h"
#include "skill/SkillFunc.h"
#include "skill/SkillPriority.h"

namespace ysmar::skill {

std::function<double()> Skill::random = [] { return platform::Random::next(); };

std::shared_ptr<Skill> Skill::read(platform::ByteArray& bytes, int id) {
    auto s = std::make_shared<Skill>();
    s->name = cleanRecordText(bytes.readUTF());
    s->desc = cleanRecordText(bytes.readUTF());
    s->id = id;
    s->type = bytes.readByte();
    s->mana = bytes.readByte();
    s->value = bytes.readByte();
    s->recharge = bytes.readByte();
    s->weapon = bytes.readByte();
    s->offense = bytes.readByte();
    s->defense = bytes.readByte();
    s->support = bytes.readByte();
    s->range = bytes.readByte();
    // Names are matched exactly and in stream order, so if two records share one of these names,
    // the later record's id is the one kept.
    if (s->name == "Nothing") {
        NOTHING = id;
    } else if (s->name == "Evade") {
        EVADE = id;
    } else if (s->name == "Block") {
        BLOCK = id;
    } else if (s->name == "Reflect") {
        REFLECT = id;
    } else if (s->name == "Regenerate") {
        REGENERATE = id;
    }
    return s;
}

// Fields go out in the same order `read` consumes them; the id is not written because `init`
// recovers it from the record's position.
void Skill::write(platform::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeUTF(desc);
    bytes.writeByte(type);
    bytes.writeByte(mana);
    bytes.writeByte(value);
    bytes.writeByte(recharge);
    bytes.writeByte(weapon);
    bytes.writeByte(offense);
    bytes.writeByte(defense);
    bytes.writeByte(support);
    bytes.writeByte(range);
}

void Skill::init(platform::ByteArray& bytes) {
    std::vector<std::shared_ptr<Skill>> loaded;
    // Ids run 0, 1, 2 … in stream order; an empty stream leaves the catalogue empty.
    for (int i = 0; bytes.bytesAvailable() > 0; ++i) {
        loaded.push_back(read(bytes, i));
    }
    list = std::move(loaded);
}

// w stays 1 when the skill uses no weapon or the follower has none selected in the slot. Example:
// recharge 3 with a selected weapon whose recharge is 5 gives 1.25 × 3 = 3.75, which rounds up to
// 4.
int Skill::getRecharge(const Follower& follower) const {
    double w = 1;
    if (weapon != NO_WEAPON) {
        const Equipment* e = follower.selectedWeapon(weapon == MELEE_WEAPON ? 1 : 2);
        if (e != nullptr) {
            w = e->recharge * 0.25;
        }
    }
    return static_cast<int>(std::ceil(w * recharge));
}

int Skill::getSkillLevel(int skillId, const Follower& follower) {
    if (skillId == NOTHING) {
        return 1;
    }
    const auto& skills = follower.skills;
    // A negative skill_l2 clamps to 0 and the count is capped at skills.size(), so the scan never
    // leaves the vector. Example: skills {5, 9, 12} with skill_l2 = 2 gives level 2 for id 9 and
    // level 1 for id 12.
    const std::size_t n = std::min<std::size_t>(skills.size(), std::max(follower.skill_l2, 0));
    for (std::size_t i = 0; i < n; ++i) {
        if (skills[i] == skillId) {
            return 2;
        }
    }
    return 1;
}

int Skill::getSkillLevel(const Skill& skill, const Follower& follower) {
    return getSkillLevel(skill.id, follower);
}

double Skill::getSKL(const Skill& skill, const Follower& follower) {
    // Example: skl 10 at level 2 gives 10 × 0.5 × 3 = 15; at level 1 it gives 10.
    return follower.skl * 0.5 * (getSkillLevel(skill, follower) + 1);
}

void Skill::init() {
    platform::ByteArray bytes(platform::Assets::getBytes("data/skills"));
    init(bytes);
}

std::shared_ptr<platform::Sprite> Skill::addIcon(platform::Sprite& parent, int id,
                                                 const FollowerType& species, int x, int y) {
    auto icon = Main::createCoreSprite(Main::getSkillImage(id));
    icon->setX(x);
    icon->setY(y);
    icon->setAlpha(0.75);
    parent.addChild(icon);
    // The `valid` check guards the index into `list`: for an unknown id the icon is still added,
    // but it gets no cost label.
    if (valid(id) && list[static_cast<std::size_t>(id)]->mana > 0 && species.power != FollowerType::MARTIAL) {
        addCostLabel(parent, std::to_string(list[static_cast<std::size_t>(id)]->mana), x, y);
    }
    return icon;
}

}  // namespace ysmar::skill

namespace ysmar::skill {

void Skill::checkCount(const std::string& file) {
    if (list.size() != static_cast<std::size_t>(COUNT)) {
        throw std::runtime_error(file + " holds " + std::to_string(list.size()) +
                                 " skills; this game is built for exactly " + std::to_string(COUNT));
    }
}

void Skill::useSkill(Battle& battle, std::vector<std::shared_ptr<Follower>>& team, int index,
                     std::shared_ptr<Follower> target) const {
    // Mana is paid before the table lookup, so an id with no effect entry still costs mana and
    // does nothing else.
    team[static_cast<std::size_t>(index)]->useMana(mana);
    const auto& table = SkillFunc::skill_func;
    if (id >= 0 && static_cast<std::size_t>(id) < table.size()) {
        table[static_cast<std::size_t>(id)](*this, battle, team, index, std::move(target));
    }
}

double Skill::getPriority(Battle& battle, std::vector<std::shared_ptr<Follower>>& team, int index) const {
    // Cleared before the mana check, so the early return also leaves no target behind from an
    // earlier score.
    SkillPriority::target = nullptr;
    if (!team[static_cast<std::size_t>(index)]->canUseMana(mana)) {
        return 0;
    }
    const auto& table = SkillPriority::priority_func;
    if (id < 0 || static_cast<std::size_t>(id) >= table.size()) {
        return 0;
    }
    const double v = table[static_cast<std::size_t>(id)](*this, battle, team, index);
    // The battle draws with these weights: an infinite or undefined one would take every
    // draw, so it counts as "not now" (the score functions are written to avoid them).
    if (!std::isfinite(v) || v < 0) {
        platform::trace("skill " + std::to_string(id) + " scored " + std::to_string(v));
        return 0;
    }
    return v;
}

}  // namespace ysmar::skill
