#include "skill/Skill.h"

#include <cmath>

#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/RecordText.h"
#include "platform/Assets.h"
#include "model/FollowerType.h"
#include "platform/Random.h"
#include "shell/Main.h"

namespace ysmar::skill {

// Only header-level members of Follower and Equipment are used here (fields and inline
// accessors), so the skill records link without the model library.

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
    for (int i = 0; bytes.bytesAvailable() > 0; ++i) {
        loaded.push_back(read(bytes, i));
    }
    list = std::move(loaded);
}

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
    if (valid(id) && list[static_cast<std::size_t>(id)]->mana > 0 && species.power != FollowerType::MARTIAL) {
        // TODO: the mana cost (colour 0x66BBFF, size 10, right-aligned in 29 pixels) at
        // (x, y + 19), ignoring the mouse, once ui::Text is available.
    }
    return icon;
}

}  // namespace ysmar::skill
