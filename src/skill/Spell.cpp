/*
 * Reads, writes and serves the catalogue of a god's spells. init loads every record from bytes
 * into the static list, deriving each spell's value from its parent chain, and checkCount verifies
 * the count that the per-id tables are written for. Casting and AI scoring both dispatch by id
 * into the SpellFunc and SpellPriority tables, and ids outside a table do nothing. Because read
 * walks list to follow parents, list must already hold the earlier records while reading, and init
 * arranges this by building in place.
 */
#include "skill/Spell.h"

#include "model/InvalidRecord.h"
#include "model/RecordText.h"
#include "platform/Assets.h"
#include "model/Ysmar.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "skill/IconLabel.h"
#include "platform/Sprite.h"
#include "skill/SpellFunc.h"
#include "skill/SpellPriority.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace ysmar::skill {

std::shared_ptr<Spell> Spell::read(platform::ByteArray& bytes, int id) {
    auto s = std::make_shared<Spell>();
    s->name = cleanRecordText(bytes.readUTF());
    s->desc = cleanRecordText(bytes.readUTF());
    s->id = id;
    s->type = bytes.readByte();
    s->image = bytes.readShort();
    s->mana = bytes.readByte();
    s->recharge = bytes.readByte();
    // One byte packs both fields: the top three bits are the required parent level and the low
    // five bits the parent id. For example, 67 gives p_level 2 and parent 3.
    const int packed = bytes.readUnsignedByte();
    s->p_level = packed >> 5;
    s->parent = packed & 31;
    s->target = bytes.readByte();
    s->max_level = bytes.readByte();

    // The chain must run through spells already read; anything else (a forward or a
    // self reference) would make the value undefined or the walk endless.
    int v = 2;
    for (int p = s->parent; p != 0;) {
        if (p >= id || !valid(p)) {
            throw InvalidRecord("spell " + std::to_string(id) + " has parent " + std::to_string(p) +
                                " that is not an earlier spell");
        }
        // Each ancestor doubles the value; a chain deeper than an int holds is damaged data.
        if (v > std::numeric_limits<int>::max() / 2) {
            throw InvalidRecord("spell " + std::to_string(id) + " has a parent chain too deep to value");
        }
        // A spell whose parent has no parent gets 4, and each further ancestor doubles it again.
        v *= 2;
        p = list[p]->parent;
    }
    s->value = v;
    // Exact name match; if several records carry the name, the last one read wins.
    if (s->name == "Reinforcements") {
        REINFORCEMENTS = id;
    }
    return s;
}

void Spell::write(platform::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeUTF(desc);
    bytes.writeByte(type);
    bytes.writeShort(image);
    bytes.writeByte(mana);
    bytes.writeByte(recharge);
    // Reverses the packing in read; this holds only while p_level stays in 0 .. 7 and parent in 0
    // .. 31.
    bytes.writeByte(p_level * 32 + parent);
    bytes.writeByte(target);
    bytes.writeByte(max_level);
}

void Spell::init(platform::ByteArray& bytes) {
    // The parent chain is followed through `list` while reading, so the new table is built in
    // place; a failure puts the earlier table back, and the id of Reinforcements with it.
    auto previous = std::move(list);
    const int previousReinforcements = REINFORCEMENTS;
    list.clear();
    try {
        // Ids are given by position in the stream, starting at 0.
        for (int i = 0; bytes.bytesAvailable() > 0; ++i) {
            list.push_back(read(bytes, i));
        }
    } catch (...) {
        list = std::move(previous);
        REINFORCEMENTS = previousReinforcements;
        throw;
    }
}

void Spell::handleCost(Ysmar& god, int factor) const {
    god.mp_ysmar -= mana;
    // max_recharge keeps the starting length of the cooldown just set.
    god.recharge = factor * recharge;
    god.max_recharge = god.recharge;
}

void Spell::init() {
    platform::ByteArray bytes(platform::Assets::getBytes("data/spells"));
    init(bytes);
}

std::shared_ptr<platform::Sprite> Spell::addIcon(platform::Sprite& parent, int id, int level, bool showLevel,
                                                 int x, int y) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) {
        platform::trace("Spell::addIcon: no spell " + std::to_string(id));
        return std::make_shared<platform::Sprite>();
    }
    const Spell& spell = *list[static_cast<std::size_t>(id)];
    auto icon = Main::createCoreSprite(Main::getSkillImage(spell.image));
    icon->setX(x);
    icon->setY(y);
    icon->setAlpha(0.75);
    parent.addChild(icon);
    // Conversion (spell 0) spends as much as the target needs, so no fixed cost is shown.
    addCostLabel(parent, id == 0 ? "?" : std::to_string(spell.mana), x, y);
    if (showLevel) {
        addIconLabel(parent, LEVEL_COLOUR, 0, 0, level == 0 ? "" : "L" + std::to_string(level), x + 4, y + 4);
    }
    return icon;
}

}  // namespace ysmar::skill

namespace ysmar::skill {

void Spell::checkCount(const std::string& file) {
    if (list.size() != static_cast<std::size_t>(COUNT)) {
        throw std::runtime_error(file + " holds " + std::to_string(list.size()) +
                                 " spells; this game is built for exactly " + std::to_string(COUNT));
    }
}

bool Spell::castSpell(Ysmar& god, Battle& battle, std::shared_ptr<Follower> target) const {
    const auto& table = SpellFunc::spell_func;
    // An id with no effect entry casts nothing and reports false.
    if (id < 0 || static_cast<std::size_t>(id) >= table.size()) {
        return false;
    }
    return table[static_cast<std::size_t>(id)](*this, god, battle, std::move(target));
}

double Spell::getPriority(Ysmar& god, Battle& battle) const {
    SpellPriority::target = nullptr;
    if (god.mp_ysmar < mana) {
        return 0;
    }
    const auto& table = SpellPriority::priority_func;
    if (id < 0 || static_cast<std::size_t>(id) >= table.size()) {
        return 0;
    }
    const double v = table[static_cast<std::size_t>(id)](*this, god, battle);
    // A NaN, infinite or negative score is logged and replaced by 0, so the weights handed back
    // are finite and non-negative.
    if (!std::isfinite(v) || v < 0) {
        platform::trace("spell " + std::to_string(id) + " scored " + std::to_string(v));
        return 0;
    }
    return v;
}

}  // namespace ysmar::skill
