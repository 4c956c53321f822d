/*
 * Models one creature's stats, weapons, skills and battle state, and reads and writes it as
 * records. updateLevel rebuilds max hp and mp, skl, def and the skill list from the species, the
 * level and the permanent add_* bonuses, so every change of level, species or owner goes through
 * it. The species turns experience into a level on a curve that depends on the owner's alignment.
 * The combat methods change hp, mp and the temporary fields that resetInner clears. writeRecord
 * and read handle the ordinary record, writeFull and readFull add the battle state, and the
 * readers reject bad ids and selections with InvalidRecord.
 */
#include "model/Follower.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/InvalidRecord.h"
#include "model/RecordText.h"
#include "skill/Skill.h"

namespace ysmar {

using skill::Skill;

Follower::Follower(std::shared_ptr<Ysmar> owner, std::shared_ptr<FollowerType> type, int level, int melee,
                   int ranged)
    : owner(std::move(owner)), type(std::move(type)) {
    name = this->type->name;
    // Slot 0 of each list holds that kind's default weapon; a non-default id is appended and
    // selected, so each list holds one or two weapons after construction.
    this->melee = {Equipment::get(Equipment::DEFAULT_MELEE)};
    this->ranged = {Equipment::get(Equipment::DEFAULT_RANGED)};
    if (melee != Equipment::DEFAULT_MELEE) {
        this->melee.push_back(Equipment::get(melee));
        sel_melee = 1;
    }
    if (ranged != Equipment::DEFAULT_RANGED) {
        this->ranged.push_back(Equipment::get(ranged));
        sel_ranged = 1;
    }
    orig_type = this->type;
    // With level -1, exp, level, stats, hp and mp keep their zero initial values, and read fills
    // them in afterwards.
    if (level != -1) {
        // exp comes from the species curve for this owner: experienceToNextLevel(level - 1) gives
        // the total at which `level` is reached, and level 0 starts at 0.
        exp = level == 0 ? 0 : this->type->experienceToNextLevel(level - 1, this->owner.get());
        this->level = level;
        updateLevel();
        // hp and mp can start full only here, after updateLevel has computed the maxima.
        hp = max_hp;
        mp = max_mp;
    }
}

// The owner's alignment changes the experience curve, so exp is recomputed as the threshold of the
// current level before the stats are rebuilt and the follower is fully healed.
void Follower::setOwner(std::shared_ptr<Ysmar> god) {
    owner = std::move(god);
    exp = level == 0 ? 0 : type->experienceToNextLevel(level - 1, owner.get());
    updateLevel();
    fullHeal();
}

// Raises the current stat and records it in the permanent bonus, which is scaled by add_mul: +3
// max HP adds 60 to add_hp, and getMaxHP divides that by 20 again when updateLevel rebuilds
// max_hp.
void Follower::increaseMaxHP(int a) {
    set_max_hp(max_hp + a);
    set_hp(hp + a);
    add_hp += a * add_mul;
}

void Follower::increaseMaxMP(int a) {
    max_mp += a;
    mp += a;
    add_mp += a * add_mul;
}

void Follower::increaseSKL(int a) {
    set_skl(skl + a);
    add_skl += a * add_mul;
}

void Follower::increaseDEF(int a) {
    set_def(def + a);
    add_def += a * add_mul;
}

// False when that very weapon object is already on the list of that kind (a null weapon skips this
// test); otherwise true only if some valid skill in `skills` uses weapon kind `kind`.
bool Follower::canEquip(int kind, const std::shared_ptr<Equipment>& weapon) const {
    const auto& list = getEquipment(kind);
    if (weapon != nullptr && std::find(list.begin(), list.end(), weapon) != list.end()) {
        return false;
    }
    return std::any_of(skills.begin(), skills.end(),
                       [kind](int id) { return Skill::valid(id) && Skill::list[id]->weapon == kind; });
}

// A list holds at most 8 weapons. Below that the weapon is appended and selected; at 8 it
// overwrites slot 0, where the constructor puts the default weapon, and selects it.
void Follower::addWeapon(std::vector<std::shared_ptr<Equipment>>& list, int& sel,
                         const std::shared_ptr<Equipment>& w) {
    if (list.size() < 8) {
        list.push_back(w);
        sel = static_cast<int>(list.size()) - 1;
    } else {
        list[0] = w;
        sel = 0;
    }
}

void Follower::addMeleeWeapon(const std::shared_ptr<Equipment>& weapon) {
    addWeapon(melee, sel_melee, weapon);
}

void Follower::addRangedWeapon(const std::shared_ptr<Equipment>& weapon) {
    addWeapon(ranged, sel_ranged, weapon);
}

void Follower::set(const Follower& other) {
    // The lists are copied as pointers, so both followers share the same Equipment objects.
    melee = other.melee;
    ranged = other.ranged;
    sel_melee = other.sel_melee;
    sel_ranged = other.sel_ranged;
    hp = round(other.hp);
    mp = other.mp;
}

// Tested on orig_type, so a transformed follower is still judged by its own species.
bool Follower::isSummon() const {
    return orig_type->id == FollowerType::WALL || orig_type->id == FollowerType::GOLEM;
}

bool Follower::isHidden() const {
    const int id = orig_type->id;
    return (id >= FollowerType::SHEEP && id <= FollowerType::GOLEM) || id >= 1000;
}

// Invalid ids add nothing to the sum but still count in the divisor. Example: recharges 3 and 4
// over two skills give floor(0.5 * 7 / 2 + 0.5) = floor(2.25) = 2.
int Follower::getPriority() const {
    if (skills.empty()) {
        return 0;
    }
    double sum = 0;
    for (int id : skills) {
        if (Skill::valid(id)) {
            sum += Skill::list[static_cast<std::size_t>(id)]->getRecharge(*this);
        }
    }
    return static_cast<int>(std::floor(0.5 * sum / static_cast<double>(skills.size()) + 0.5));
}

namespace {
// Divine followers of a species opposite to their god pay one point more per use.
int divineExtra(const FollowerType& t, const Ysmar& owner) {
    // Example: an evil follower (0) under a good god (2) differs by 2 and pays one extra point per
    // use.
    return std::abs(t.alignment - owner.alignment) == 2 ? 1 : 0;
}
}  // namespace

// Zero cost is always allowed. Arcane followers pay from their own mp; divine ones draw from the
// owner's pool, plus divineExtra, and fail without an owner; any other power never runs short.
bool Follower::canUseMana(int amount) const {
    if (amount == 0) {
        return true;
    }
    switch (type->power) {
        case FollowerType::ARCANE:
            return mp >= amount;
        case FollowerType::DIVINE:
            return owner != nullptr && owner->canUseMana(amount + divineExtra(*type, *owner), true);
        default:
            return true;
    }
}

// Charges what canUseMana tests, without testing it, so call canUseMana first. A divine follower
// without an owner pays nothing.
void Follower::useMana(int amount) {
    if (amount == 0) {
        return;
    }
    if (type->power == FollowerType::ARCANE) {
        mp -= amount;
    } else if (type->power == FollowerType::DIVINE && owner != nullptr) {
        owner->useMana(amount + divineExtra(*type, *owner), true);
    }
}

bool Follower::hasRegenerate() const {
    return std::find(skills.begin(), skills.end(), Skill::REGENERATE) != skills.end();
}

// Also raises a follower at 0 hp, which unblockableDamage leaves alone; the result is capped at
// the quantised max_hp.
void Follower::heal(double x) {
    hp = round(hp + x);
    const double top = round(max_hp);
    if (hp > top) {
        hp = top;
    }
}

void Follower::recharge(int a) {
    mp += a;
    if (mp > max_mp) {
        mp = max_mp;
    }
}

// Each entry is advanced with next(*this); only entries for which it returns true are kept, in
// their original order.
void Follower::damageOverTime() {
    if (damage_over_time.empty()) {
        return;
    }
    std::vector<DamageOverTime> left;
    for (auto& d : damage_over_time) {
        if (d.next(*this)) {
            left.push_back(d);
        }
    }
    damage_over_time = std::move(left);
}

// Ignores Defend mode and the defensive skills; a follower already at 0 hp is left alone, and hp
// never drops below 0.
void Follower::unblockableDamage(double x) {
    if (hp > 0) {
        hp = round(hp - x);
        if (hp < 0) {
            hp = 0;
        }
    }
}

bool Follower::dealDamage(double dmg, double modifier) {
    // A follower at 0 hp takes nothing, reflects nothing and keeps its crit.
    if (hp == 0) {
        return false;
    }
    if (owner != nullptr && owner->mode == Ysmar::DEFEND) {
        // Defend mode cuts the hit to 60% before Evade or Block act on it.
        dmg *= DEFEND_FACTOR;
    }
    bool reflected = false;
    // Every entry counts, enabled or not, in list order: the draws must come in this order.
    for (int id : skills) {
        if (id == Skill::EVADE) {
            const double r = Skill::random();
            const double s = skl * 0.5 * (Skill::getSkillLevel(id, *this) + 1) * BLOCK_MOD;
            // Evade succeeds when 0.5^s < r. Example: skl 20 and skill level 1 give s = 20 * 0.5 *
            // 2 * 0.015 = 0.3 and 0.5^0.3 ≈ 0.81, so any draw above 0.81 evades. It returns before
            // hp, crit or any later skill's draw.
            if (std::pow(0.5, s) < r) {
                return false;
            }
        } else if (id == Skill::BLOCK) {
            const double r = Skill::random();
            const double s = skl * 0.5 * (Skill::getSkillLevel(id, *this) + 1) * BLOCK_MOD;
            // Block keeps r^s of the damage: with s 0.3 and a draw of 0.5, about 0.81 of the hit
            // remains.
            dmg *= std::pow(r, s);
        } else if (id == Skill::REFLECT) {
            // Reflect reduces nothing; the hit still lands, and the method then returns true.
            reflected = true;
        }
    }
    hp = round(hp - dmg);
    if (hp < 0) {
        hp = 0;
    }
    // crit is scaled only when a hit lands; an evaded hit leaves it unchanged.
    crit *= modifier;
    return reflected;
}

// Returns true only when the computed level differs, whether higher or lower.
bool Follower::gainExp(int amount, bool grow) {
    exp = Ysmar::addExperience(exp, amount);
    const int l = type->levelFromExperience(exp, owner.get());
    if (l == level) {
        return false;
    }
    if (grow) {
        // Per level gained, the species' base stats go into the scaled bonuses: two levels of a
        // species with hp 5 add 10 to add_hp, which is 0.5 max HP after division by 20. A level
        // drop makes gained negative.
        const int gained = l - level;
        add_hp += gained * type->hp;
        add_mp += gained * type->mp;
        add_skl += gained * type->skl;
        add_def += gained * type->def;
    }
    level = l;
    updateLevel();
    fullHeal();
    return true;
}

void Follower::updateLevel() {
    // n is the number of unlocked skill slots: level 0 gives (0 + 1) / 5 = 0.2 and one slot, level
    // 4 gives two, level 9 three, and level 14 onward four. skill_l2 stays 0 up to level 18,
    // becomes 1 at level 19 and tops out at 4 from level 34.
    max_hp = round(type->getMaxHP(*this));
    max_mp = type->getMaxMP(*this);
    const double fifth = (level + 1) / 5.0;
    const auto n = static_cast<std::size_t>(std::floor(std::min(fifth, 3.0))) + 1;
    skill_l2 = static_cast<int>(std::floor(std::clamp(fifth, 3.0, 7.0))) - 3;
    if (type == orig_type) {
        // In its own species, orig_skills only grows: each newly unlocked slot takes the species'
        // skill, or NOTHING when that id is already listed, and its bit in skills_enabled is set;
        // existing slots keep their skills and bits.
        for (std::size_t i = orig_skills.size(); i < n && i < type->skills.size(); ++i) {
            const int id = type->skills[i];
            const bool known = std::find(orig_skills.begin(), orig_skills.end(), id) != orig_skills.end();
            orig_skills.push_back(known ? Skill::NOTHING : id);
            skills_enabled |= 1 << i;
        }
        skills = orig_skills;
    } else {
        // While transformed, skills are the first n of the current species' skills, and
        // orig_skills is left untouched for the return.
        skills.assign(type->skills.begin(),
                      type->skills.begin() + static_cast<std::ptrdiff_t>(std::min(n, type->skills.size())));
    }
    // A lower maximum cuts hp and mp down to it; a higher one leaves them as they are.
    if (hp > max_hp) {
        hp = max_hp;
    }
    if (mp > max_mp) {
        mp = max_mp;
    }
    skl = round(type->getSKL(*this));
    def = round(type->getDEF(*this));
    // A level rebuild also clears the temporary battle effects, as resetInner does.
    hidden = stunned = swarm = 0;
    damage_over_time.clear();
}

// Passing the current species object is a no-op. Otherwise the level is recomputed from exp on the
// new species' curve, so a transformation can change the level as well as the stats.
void Follower::setType(const std::shared_ptr<FollowerType>& species) {
    if (species == type) {
        return;
    }
    type = species;
    level = type->levelFromExperience(exp, owner.get());
    updateLevel();
}

void Follower::setLevel(int l) {
    if (l != level) {
        level = l;
        updateLevel();
    }
}

void Follower::fullHeal() {
    hp = round(max_hp);
    mp = max_mp;
}

// With full on a transformed follower, it returns to orig_type, and setType recomputes the level.
// Otherwise the level is recomputed on the current species and the stats are rebuilt only if it
// changed. If it did not, only skl, def and the temporary effects are reset.
void Follower::reset(bool full) {
    const int l = type->levelFromExperience(exp, owner.get());
    if (full && type != orig_type) {
        level = l;
        setType(orig_type);
    } else if (l != level) {
        level = l;
        updateLevel();
    } else {
        resetInner();
    }
}

void Follower::resetInner() {
    skl = round(type->getSKL(*this));
    def = round(type->getDEF(*this));
    hidden = stunned = swarm = 0;
    damage_over_time.clear();
}

// Resets like reset(true) but keeps hidden and swarm and any skl or def above the reset value, so
// only losses are undone; stunned and damage over time are still cleared.
void Follower::resetNeg() {
    const double oldSkl = skl;
    const double oldDef = def;
    const int oldHidden = hidden;
    const int oldSwarm = swarm;
    reset(true);
    hidden = oldHidden;
    swarm = oldSwarm;
    if (oldSkl > skl) {
        skl = round(oldSkl);
    }
    if (oldDef > def) {
        def = round(oldDef);
    }
}

// Distance from the reset state: 10 for a transformation, plus lost skl and def (raises count
// negative), 0.125 per point of stunned, and ct times dmg for each damage-over-time entry.
double Follower::resetValue() const {
    // Compared with the stats as reset would store them (quantised), so an untouched
    // follower measures exactly 0.
    double v = isChanged() ? 10 : 0;
    v += round(type->getSKL(*this)) - skl;
    v += round(type->getDEF(*this)) - def;
    v += stunned * 0.125;
    for (const auto& d : damage_over_time) {
        v += d.ct * d.dmg;
    }
    return v;
}

double Follower::convertPar() const {
    // Example: level 6 of a difficulty-3 species gives 3 + 3 - 1 = 5.
    return level * 0.5 + orig_type->difficulty - 1;
}

double Follower::convertCost(int alignment) const {
    // A follower without hit points to lose counts as fully wounded.
    const double health = max_hp != 0 ? hp / max_hp : 0.0;
    // Example: opposite alignments (difficultyMod 1.5^2 = 2.25), par 5, full health and convert 0
    // give 2.25 * 5 * 1.25 = 14.0625; convert 1 makes the cost 0.
    return difficultyMod(alignment, orig_type->alignment) * convertPar() * (health + 0.25) * (1 - convert);
}

// --- Records -----------------------------------------------------------------------------

namespace {

// A weapon's id in the table: the entry that is that very object, else (a copy, or a
// weapon of a table since reloaded) the entry of its own id, else the list's default weapon.
// Every weapon written therefore reads back.
int weaponId(const std::shared_ptr<Equipment>& w, int fallback) {
    const int at = Follower::indexOfEq(Equipment::list, w);
    if (at >= 0) {
        return at;
    }
    if (w != nullptr && w->id >= 0 && static_cast<std::size_t>(w->id) < Equipment::list.size()) {
        return w->id;
    }
    return fallback;
}

void writeWeapons(platform::ByteArray& bytes, const std::vector<std::shared_ptr<Equipment>>& list, int sel,
                  int fallback) {
    // The count is stored as 255 - size, so two weapons write 253. readEquipment takes any first
    // byte from 247 up as this form, which covers up to 8 weapons, and anything lower as the older
    // bare id.
    bytes.writeByte(255 - static_cast<int>(list.size()));
    for (const auto& w : list) {
        bytes.writeByte(weaponId(w, fallback));
    }
    bytes.writeByte(sel);
}

int checkedSelection(int sel, const std::vector<std::shared_ptr<Equipment>>& list) {
    if (sel < 0 || static_cast<std::size_t>(sel) >= list.size()) {
        throw InvalidRecord("weapon selection " + std::to_string(sel) + " is off a list of " +
                            std::to_string(list.size()));
    }
    return sel;
}

// Far above anything a fight reaches, and small enough that quantising to 1/65536 stays
// exact: a larger value would make a follower that cannot be killed, or overflow to infinity.
constexpr double MAX_BATTLE_VALUE = 2147483648.0;

double readBattleValue(platform::ByteArray& bytes) {
    const double x = bytes.readDouble();
    // The negated comparison also rejects NaN, which fails every comparison.
    if (!(std::abs(x) < MAX_BATTLE_VALUE)) {
        throw InvalidRecord("battle state holds a value that is not a number or out of range");
    }
    return x;
}

// Melee weapons belong on the melee list, the others on the ranged list.
void checkKind(const std::vector<std::shared_ptr<Equipment>>& list, bool ranged) {
    for (const auto& w : list) {
        if (w->ranged != ranged) {
            throw InvalidRecord("weapon " + std::to_string(w->id) + " is on the " +
                                (ranged ? "ranged" : "melee") + " list");
        }
    }
}

}  // namespace

void Follower::writeRecord(platform::ByteArray& bytes, const FollowerType& species) const {
    // A name equal to the current species' name is stored empty, and read then restores the
    // species name.
    bytes.writeUTF(name == type->name ? std::string() : name);
    bytes.writeShort(species.id);
    writeWeapons(bytes, melee, sel_melee, Equipment::DEFAULT_MELEE);
    writeWeapons(bytes, ranged, sel_ranged, Equipment::DEFAULT_RANGED);
    bytes.writeInt(exp);
    bytes.writeShort(add_hp);
    bytes.writeShort(add_mp);
    bytes.writeShort(add_skl);
    bytes.writeShort(add_def);
    // Each skill id is a 16-bit value after a one-byte count, and the enabled mask follows as a
    // single byte.
    bytes.writeByte(static_cast<int>(skills.size()));
    for (int id : skills) {
        bytes.writeShort(id);
    }
    bytes.writeByte(skills_enabled);
}

void Follower::write(platform::ByteArray& bytes) const {
    writeRecord(bytes, *orig_type);
}

void Follower::writeFull(platform::ByteArray& bytes) const {
    // The ordinary record carries the current species; the own species follows at the end.
    writeRecord(bytes, *type);
    bytes.writeDouble(hp);
    // mp and the turn, effect and count fields are single bytes, read back unsigned by readFull.
    bytes.writeByte(mp);
    bytes.writeDouble(skl);
    bytes.writeDouble(def);
    bytes.writeByte(nextTurn);
    bytes.writeByte(hidden);
    bytes.writeByte(stunned);
    bytes.writeByte(swarm);
    bytes.writeByte(static_cast<int>(damage_over_time.size()));
    for (const auto& d : damage_over_time) {
        bytes.writeByte(d.ct);
        bytes.writeDouble(d.dmg);
    }
    bytes.writeByte(maxNextTurn);
    bytes.writeDouble(convert);
    // The own species goes last because the record's species id is the current species; readFull
    // overwrites orig_type with it.
    bytes.writeShort(orig_type->id);
}

int Follower::readEquipment(platform::ByteArray& bytes, std::vector<std::shared_ptr<Equipment>>& list) {
    const int b = bytes.readUnsignedByte();
    // A first byte below 247 is the older form, where it and the next byte make a big-endian id: 0
    // then 21 gives id 21 with selection 0.
    if (b < 247) {
        // An older form: one bare weapon as a 16-bit id.
        const int c = bytes.readUnsignedByte();
        list.push_back(Equipment::get(b * 256 + c));
        return 0;
    }
    // Otherwise 255 - b weapons follow, 0 to 8 of them, each id read with readByte, and then the
    // selection byte.
    for (int i = 0; i < 255 - b; ++i) {
        list.push_back(Equipment::get(bytes.readByte()));
    }
    return bytes.readByte();
}

int Follower::readAdd(platform::ByteArray& bytes) {
    // Converts to the scaled units of add_mul: a stored 1.5 becomes floor(30.5) = 30. NaN and
    // values beyond int fail the negated range test.
    const double x = std::floor(static_cast<double>(bytes.readFloat()) * 20 + 0.5);
    if (!(x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max())) {
        throw InvalidRecord("stat bonus out of range");
    }
    return static_cast<int>(x);
}

std::shared_ptr<Follower> Follower::read(platform::ByteArray& bytes, std::shared_ptr<Ysmar> owner,
                                         std::shared_ptr<FollowerType> type) {
    std::string name = cleanRecordText(bytes.readUTF());
    const int id = bytes.readShort();
    // A species passed in replaces the stored id, but the id is still consumed so that the stream
    // stays aligned.
    std::shared_ptr<FollowerType> species = type != nullptr ? std::move(type) : FollowerType::get(id);
    if (name.empty()) {
        name = species->name;
    }
    // Level -1 skips the stats; the constructor's default weapon lists are then cleared and
    // replaced by the stored ones.
    auto f = std::make_shared<Follower>(std::move(owner), species, -1);
    f->melee.clear();
    f->sel_melee = checkedSelection(readEquipment(bytes, f->melee), f->melee);
    checkKind(f->melee, false);
    f->ranged.clear();
    f->sel_ranged = checkedSelection(readEquipment(bytes, f->ranged), f->ranged);
    checkKind(f->ranged, true);
    f->exp = bytes.readInt();
    int* bonuses[] = {&f->add_hp, &f->add_mp, &f->add_skl, &f->add_def};
    for (int* b : bonuses) {
        *b = oldVer ? readAdd(bytes) : bytes.readShort();
    }
    const int n = bytes.readByte();
    for (int i = 0; i < n; ++i) {
        const int s = bytes.readShort();
        if (!Skill::valid(s)) {
            throw InvalidRecord("follower " + name + " has unknown skill " + std::to_string(s));
        }
        // Stored skills go to orig_skills; updateLevel then extends them to the level's slot count
        // and copies them into skills.
        f->orig_skills.push_back(s);
    }
    // The level is not stored; it comes from exp on the species curve for this owner.
    f->level = species->levelFromExperience(f->exp, f->owner.get());
    // The mask must be set before updateLevel, which ORs in bits only for the slots it newly adds.
    f->skills_enabled = bytes.readByte();
    f->updateLevel();
    f->hp = f->max_hp;
    f->mp = f->max_mp;
    // The name is set last because the constructor filled it with the species name.
    f->name = std::move(name);
    return f;
}

std::shared_ptr<Follower> Follower::readFull(platform::ByteArray& bytes, std::shared_ptr<Ysmar> owner,
                                             std::shared_ptr<FollowerType> type) {
    // read leaves hp and mp full; the saved battle values then overwrite them.
    auto f = read(bytes, std::move(owner), std::move(type));
    f->hp = round(readBattleValue(bytes));
    f->mp = bytes.readUnsignedByte();
    f->skl = round(readBattleValue(bytes));
    f->def = round(readBattleValue(bytes));
    f->nextTurn = bytes.readUnsignedByte();
    f->hidden = bytes.readUnsignedByte();
    f->stunned = bytes.readUnsignedByte();
    f->swarm = bytes.readUnsignedByte();
    const int m = bytes.readUnsignedByte();
    for (int i = 0; i < m; ++i) {
        const int ct = bytes.readUnsignedByte();
        f->damage_over_time.emplace_back(ct, readBattleValue(bytes));
    }
    f->maxNextTurn = bytes.readUnsignedByte();
    f->convert = readBattleValue(bytes);
    // orig_type is set last: read made it equal to the record's species, which in a full record is
    // the current one.
    f->orig_type = FollowerType::get(bytes.readShort());
    return f;
}

bool Follower::arrayEq(const std::vector<std::shared_ptr<Equipment>>& a,
                       const std::vector<std::shared_ptr<Equipment>>& b) {
    return a == b;  // same length and the same objects pairwise
}

bool Follower::arrayEq2(const std::vector<DamageOverTime>& a, const std::vector<DamageOverTime>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].equals(b[i])) {
            return false;
        }
    }
    return true;
}

namespace {
// Either the same object or, with both non-null, species equal field by field.
bool sameSpecies(const std::shared_ptr<FollowerType>& a, const std::shared_ptr<FollowerType>& b) {
    return a == b || (a != nullptr && b != nullptr && a->equals(*b));
}
}  // namespace

// owner, skills, orig_skills, skills_enabled, crit and renderer take no part in the comparison.
bool Follower::equals(const Follower& o) const {
    return name == o.name && sameSpecies(type, o.type) && arrayEq(melee, o.melee) &&
           arrayEq(ranged, o.ranged) && sel_melee == o.sel_melee && sel_ranged == o.sel_ranged &&
           hp == o.hp && mp == o.mp && max_hp == o.max_hp && max_mp == o.max_mp && skl == o.skl &&
           def == o.def && exp == o.exp && level == o.level && nextTurn == o.nextTurn &&
           skill_l2 == o.skill_l2 && hidden == o.hidden && stunned == o.stunned && swarm == o.swarm &&
           arrayEq2(damage_over_time, o.damage_over_time) && sameSpecies(orig_type, o.orig_type) &&
           maxNextTurn == o.maxNextTurn && convert == o.convert && add_hp == o.add_hp && add_mp == o.add_mp &&
           add_skl == o.add_skl && add_def == o.add_def;
}

}  // namespace ysmar
