/*
 * Handles a god's level, mana and spell-point arithmetic and its save record. Experience maps to a
 * level through a geometric curve, with experienceToNextLevel and levelFromExperience as inverses.
 * gainExp works the level out again from total experience and grows one of the two mana pools.
 * read rebuilds a god from write's byte order, working out level, max_follower, mana and skl from
 * the stored experience and max_ysmar. Every shown path keeps max_ysmar + max_follower equal to
 * level + 10.
 */
#include "model/Ysmar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "model/InvalidRecord.h"
#include "model/Item.h"
#include "model/RecordText.h"
#include "skill/Spell.h"

namespace ysmar {

// The -1 path only sizes spell_lvls and leaves the pools at zero for read to fill in. Otherwise
// level + 10 is split with the odd point going to the god: level 5 gives total 15, max_follower 7
// and max_ysmar 8.
Ysmar::Ysmar(int alignment, int level) : alignment(alignment) {
    spell_lvls.assign(skill::Spell::list.size(), 0);
    if (level == -1) {
        return;
    }
    const int total = level + 10;
    max_follower = total >> 1;
    max_ysmar = total - max_follower;
    mp_follower = max_follower;
    mp_ysmar = max_ysmar;
    skl = sklFor(level);
    // The starting experience is the threshold of the given level: level 1 gets
    // experienceToNextLevel(0) = 3, and levelFromExperience(3) is 1 again.
    exp = level == 0 ? 0 : experienceToNextLevel(level - 1);
    this->level = level;
}

int Ysmar::spellsAvailable() const {
    // Points earned are (level - 1) >> 1, less every level already put into spells: level 6 with
    // two spell levels spent gives 2 - 2 = 0.
    return ((level - 1) >> 1) - std::accumulate(spell_lvls.begin(), spell_lvls.end(), 0);
}

int Ysmar::nextAvailable() const {
    // Level 5: 2 * 2 + 4 = 8, the shown number of internal level 7, where (7 - 1) >> 1 first
    // reaches 3.
    return 2 * ((level - 1) >> 1) + 4;
}

bool Ysmar::canUseMana(int amount, bool fromFollowerPool) const {
    // A free cast passes even when the chosen pool is empty.
    if (amount == 0) {
        return true;
    }
    return (fromFollowerPool ? mp_follower : mp_ysmar) >= amount;
}

void Ysmar::useMana(int amount, bool fromFollowerPool) {
    if (amount == 0) {
        return;
    }
    (fromFollowerPool ? mp_follower : mp_ysmar) -= amount;
}

void Ysmar::fullHeal() {
    mp_ysmar = max_ysmar;
    mp_follower = max_follower;
}

bool Ysmar::hasFullMana() const {
    return mp_ysmar == max_ysmar && mp_follower == max_follower;
}

int Ysmar::experienceToNextLevel(int level) {
    // L = 0 gives floor(11.2) - 8 = 3 and L = 1 gives floor(15.68) - 8 = 7. A huge level makes pow
    // infinite, and the negated test also catches that, returning INT_MAX.
    const double x = std::floor(8 * std::pow(1.4, level + 1)) - 8;
    if (!(x < static_cast<double>(std::numeric_limits<int>::max()))) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(x);
}

int Ysmar::levelFromExperience(int exp) {
    // The 0.99999 makes up for the floor in experienceToNextLevel, so a threshold lands on its own
    // level: exp 7 gives log(15.99999 / 8) / log 1.4 ≈ 2.06, which is level 2, while exp 6 gives ≈
    // 1.87, which is level 1.
    const double g = std::log((exp + 0.99999 + 8) / 8) / std::log(1.4);
    if (!(g > 0)) {
        return 0;  // also a negative total, which has no logarithm
    }
    return static_cast<int>(std::floor(std::min<double>(g, MAX_LEVEL)));
}

int Ysmar::addExperience(int total, int amount) {
    using limits = std::numeric_limits<int>;
    // The sum is taken in long long, so it cannot overflow before the clamp.
    const long long sum = static_cast<long long>(total) + amount;
    return static_cast<int>(std::clamp<long long>(sum, limits::min(), limits::max()));
}

bool Ysmar::gainExp(int amount) {
    exp = addExperience(exp, amount);
    const int l = levelFromExperience(exp);
    // A negative amount can also lower the level, and the same pool then shrinks.
    if (l == level) {
        return false;
    }
    // The smaller pool takes the difference, and a tie goes to max_ysmar: with 8 and 7, two new
    // levels make max_follower 9.
    if (max_ysmar > max_follower) {
        max_follower += l - level;
    } else {
        max_ysmar += l - level;
    }
    level = l;
    fullHeal();
    skl = sklFor(l);
    return true;
}

void Ysmar::rechargeMP(int amount) {
    // Example: max_ysmar 8, mp_ysmar 6, amount 5. Since 11 is not below 8, the god's pool fills
    // and the follower pool gets 5 - 2 = 3, capped at max_follower.
    if (mp_ysmar + amount < max_ysmar) {
        mp_ysmar += amount;
        return;
    }
    mp_follower += amount - (max_ysmar - mp_ysmar);
    mp_ysmar = max_ysmar;
    if (mp_follower > max_follower) {
        mp_follower = max_follower;
    }
}

void Ysmar::write(platform::ByteArray& bytes) const {
    // The field order must match read. Level, both mana values and max_follower are not stored,
    // because read works them out.
    bytes.writeUTF(name);
    bytes.writeByte(gender);
    bytes.writeInt(exp);
    bytes.writeByte(alignment);
    bytes.writeByte(max_ysmar);
    for (int l : spell_lvls) {
        bytes.writeByte(l);
    }
    bytes.writeByte(static_cast<int>(hotbar.size()));
    for (int id : hotbar) {
        bytes.writeShort(id);
    }
}

std::shared_ptr<Ysmar> Ysmar::read(platform::ByteArray& bytes) {
    std::string name = cleanRecordText(bytes.readUTF());
    const int gender = bytes.readByte();
    const int exp = bytes.readInt();
    const int alignment = bytes.readByte();
    // Checked before anything is built, so a bad record throws without leaving a half-made god.
    if (gender < MALE || gender > UNKNOWN || alignment < 0 || alignment > 2) {
        throw InvalidRecord("god " + name + " has an unknown gender or alignment");
    }
    auto g = std::make_shared<Ysmar>(alignment, -1);
    g->name = std::move(name);
    g->gender = gender;
    g->exp = exp;
    g->level = levelFromExperience(exp);
    g->max_ysmar = bytes.readUnsignedByte();
    // max_follower is worked out from the level, so the pool sum stays level + 10.
    g->max_follower = g->level - g->max_ysmar + 10;
    g->fullHeal();
    g->skl = sklFor(g->level);
    // A level past the spell's highest would multiply its strength, a negative one hand out
    // spell points.
    for (std::size_t i = 0; i < g->spell_lvls.size(); ++i) {
        // The record holds no spell count here: it must carry exactly one byte per spell of the
        // loaded table.
        const int l = bytes.readByte();
        if (l < 0 || l > skill::Spell::list[i]->max_level) {
            throw InvalidRecord("god " + g->name + " has spell " + std::to_string(i) + " at level " +
                                std::to_string(l));
        }
        g->spell_lvls[i] = l;
    }
    const int n = bytes.readByte();
    for (int i = 0; i < n; ++i) {
        const int code = bytes.readShort();
        // A code of 0 or more is a spell; below 0 it is the item -1 - code (a new god's second
        // button, -1, is the first item), which the hotbar takes when it is dropped on it.
        const bool known = code >= 0 ? skill::Spell::valid(code)
                                     : code == -1 || -1 - code < static_cast<int>(Item::list.size());
        if (!known) {
            throw InvalidRecord("god " + g->name + " has unknown " + (code >= 0 ? "spell " : "item code ") +
                                std::to_string(code) + " on the hotbar");
        }
        g->hotbar.push_back(code);
    }
    return g;
}

}  // namespace ysmar
