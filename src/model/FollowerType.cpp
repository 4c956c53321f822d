/*
 * Describes a species: its base stats, alignment, power, element types and four skill slots,
 * loaded into the static list from a byte stream, with custom species from id TOTAL on carrying
 * their own appearance. Follower asks it for stats scaled by level and bonuses, and for the
 * experience curve, which depends on the owner's alignment. computeDifficulty and isBalanced check
 * a species' difficulty and rareness against its stats and skills, and read strips the stats of an
 * unbalanced custom species. It also draws the species and a cached six-axis stat chart. reset,
 * resetStore and restore trim the custom entries or put them back.
 */
#include "model/FollowerType.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/EType.h"
#include "model/Follower.h"
#include "model/InvalidRecord.h"
#include "model/RecordText.h"
#include "platform/Assets.h"
#include "platform/Sprite.h"
#include "shell/Main.h"
#include "model/Ysmar.h"
#include "skill/Skill.h"
#include "ui/Text.h"

namespace ysmar {

using skill::Skill;

const std::array<std::string, 3> FollowerType::alignment_names = {"Evil", "Neutral", "Good"};
const std::array<std::string, 3> FollowerType::power_names = {"Martial", "Arcane", "Divine"};

namespace {

// A missing entry counts as 0, as in the record and in the equality test.
int entryOr0(const std::vector<int>& v, std::size_t i) {
    return i < v.size() ? v[i] : 0;
}

// floor() of a real level, kept inside 0 .. max (NaN counts as 0).
int clampLevel(double g, int max) {
    if (!(g > 0)) {
        return 0;
    }
    if (g > max) {
        return max;
    }
    return static_cast<int>(std::floor(g));
}

}  // namespace

double FollowerType::getMaxHP(const Follower& f) const {
    // Each level adds a tenth of the base value: base hp 10 at level 5 with add_hp 40 gives 1.5 *
    // 10 + 2 = 17.
    return (f.level / 10.0 + 1) * hp + f.add_hp / 20.0;
}

int FollowerType::getMaxMP(const Follower& f) const {
    // A species without mana never gains any, whatever its bonus.
    const double a = mp != 0 ? f.add_mp / 20.0 : 0.0;
    // The result is floored, so mp is a whole number, unlike hp, skl and def.
    return static_cast<int>(std::floor((f.level / 10.0 + 1) * mp + a));
}

double FollowerType::getSKL(const Follower& f) const {
    return (f.level / 10.0 + 1) * skl + f.add_skl / 20.0;
}

double FollowerType::getDEF(const Follower& f) const {
    // def also gets the flat EXTRA_DEF on top of the scaled base and the bonus.
    return (f.level / 10.0 + 1) * def + EXTRA_DEF + f.add_def / 20.0;
}

double FollowerType::expMod(int a, int b) {
    // Opposite alignments (difference 2) make every difficulty-based cost 1.5 times higher; any
    // other pair leaves it unchanged.
    return std::abs(a - b) == 2 ? 1.5 : 1.0;
}

namespace {
int scaledDifficulty(const FollowerType& t, const Ysmar* owner) {
    // A follower without an owner is scaled as under a neutral god. Difficulty 3 under an opposite
    // god gives floor(4.5) = 4.
    const double m =
        FollowerType::expMod(t.alignment, owner != nullptr ? owner->alignment : FollowerType::NEUTRAL);
    return static_cast<int>(std::floor(m * t.difficulty));
}
}  // namespace

int FollowerType::experienceToNextLevel(int level, const Ysmar* owner) const {
    const int d = scaledDifficulty(*this, owner);
    // Cumulative experience 4d * (G^(level + 1) - 1), with the product floored before 4d is
    // subtracted.
    const double x = std::floor(std::pow(EXP_GROWTH, level + 1) * (4.0 * d)) - 4.0 * d;
    // Saturates at the int maximum instead of overflowing; the negated test also sends NaN there.
    if (!(x < static_cast<double>(std::numeric_limits<int>::max()))) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(x);
}

int FollowerType::levelFromExperience(int exp, const Ysmar* owner) const {
    const int d = scaledDifficulty(*this, owner);
    if (d == 0) {
        // The curve is flat: every experience total is already the highest level (for a
        // positive total; a negative one has no logarithm and counts as level 0).
        return exp + 0.99999 > 0 ? MAX_LEVEL : 0;
    }
    // Inverts that curve by solving exp + 4d = 4d * G^g for g. The added 0.99999 stays just under
    // the one unit the floor in experienceToNextLevel can take off. g is then floored and clamped
    // to 0 .. MAX_LEVEL.
    const double g = std::log((exp + 0.99999 + 4.0 * d) * 0.25 / d) / std::log(EXP_GROWTH);
    return clampLevel(g, MAX_LEVEL);
}

int FollowerType::computeDifficulty() const {
    const double e = DIFFICULTY_EXPONENT;
    // Each stat's tenth is raised to DIFFICULTY_EXPONENT, then the four are summed and the sum is
    // multiplied by 10.
    const double s = 10 * (std::pow(hp * 0.1, e) + std::pow(mp * 0.1, e) + std::pow(skl * 0.1, e) +
                           std::pow(def * 0.1, e));
    double k = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Missing slots count as id 0; an id that is not valid throws rather than being skipped.
        const int id = entryOr0(skills, i);
        if (!Skill::valid(id)) {
            throw InvalidRecord("species " + name + " has unknown skill " + std::to_string(id));
        }
        const Skill& sk = *Skill::list[static_cast<std::size_t>(id)];
        k += sk.value;
        if (power == MARTIAL) {
            // Martial species also pay four times each skill's mana value.
            k += 4 * sk.mana;
        }
    }
    // Rounded half up from (s - 20 + k) * 0.175; a result that is not finite or not an int returns
    // -1.
    const double r = std::floor((s - 20 + k) * 0.175 + 0.5);
    if (!std::isfinite(r) || r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) {
        return -1;
    }
    return static_cast<int>(r);
}

bool FollowerType::isBalanced() const {
    const int n = computeDifficulty();
    // Balanced means a computed difficulty of 2 to 7, a stored difficulty equal to it and a
    // rareness of exactly four times it: difficulty 3 needs rareness 12. A -1 fails the range
    // test.
    return n >= 2 && n <= 7 && difficulty == n && rareness == 4 * n;
}

FollowerType::StatRatios FollowerType::statChartRatios() const {
    double off = 0, dfs = 0, sup = 0, rng = 0, man = 0, val = 0, rec = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int id = entryOr0(skills, i);
        if (!Skill::valid(id)) {
            continue;
        }
        const Skill& s = *Skill::list[static_cast<std::size_t>(id)];
        // Slot i weighs 1 - i/4, so slot 0 counts fully and slot 3 only a quarter.
        const double w = 1 - 0.25 * static_cast<double>(i);
        off += w * s.offense;
        dfs += w * s.defense;
        // Positive support feeds the support axis unweighted; negative support is added to rec,
        // slowing the speed axis.
        if (s.support >= 0) {
            sup += s.support;
        } else {
            rec += s.support;
        }
        // Only the first two slots decide range, taking the larger of the two.
        if (i < 2) {
            rng = std::max(rng, static_cast<double>(s.range));
        }
        man += w * s.mana * s.value;
        val += w * s.value;
        rec += s.recharge;
    }
    StatRatios r;
    r.offense = std::min(1.0, off * skl * 0.125 / 17);
    r.defense = std::min(1.0, def * 0.125 * (hp + dfs) / 22);
    r.support = std::min(1.0, skl * 0.125 * sup / 10);
    r.range = std::min(1.0, rng / 6);
    // With every skill of value 0 the mana share has no meaning and counts as 0.
    const double manaShare = val != 0 ? man / val : 0.0;
    r.magic = std::min(1.0, skl * 0.125 * (mp * 0.25 + manaShare) / 7);
    // Example: recharges summing to 12 give (10 - 3 - 2) / 5 = 1; summing to 20 they give (10 - 5
    // - 2) / 5 = 0.6.
    r.speed = std::clamp((10 - 0.25 * rec - 2) / 5, 0.0, 1.0);
    return r;
}

std::vector<double>& FollowerType::draw(double x, double y, std::vector<double>& list) const {
    if (image != nullptr) {
        image->draw(x, y, list);
    } else {
        // Without a custom image, the triple x, y and picture index id + PICTURE_ST is appended
        // for the caller to draw.
        list.push_back(x);
        list.push_back(y);
        list.push_back(static_cast<double>(id + PICTURE_ST));
    }
    return list;
}

std::vector<double> FollowerType::draw(double x, double y) const {
    std::vector<double> list;
    draw(x, y, list);
    return list;
}

void FollowerType::drawRev(platform::Graphics& graphics, double x, double y) const {
    if (image != nullptr) {
        image->drawRev(graphics, x, y);
    } else {
        Main::drawCoreRev(graphics, id + PICTURE_ST, x, y);
    }
}

// Charts are cached per id in stat_cache. bypass draws a fresh chart without reading or filling
// the cache.
std::shared_ptr<platform::BitmapData> FollowerType::createStatChart(bool bypass) const {
    if (!bypass) {
        auto cached = stat_cache.find(id);
        if (cached != stat_cache.end()) {
            return cached->second;
        }
    }
    const StatRatios r = statChartRatios();
    auto bitmap = std::make_shared<platform::BitmapData>(CHART_WIDTH, CHART_HEIGHT, true, 0);
    auto sprite = std::make_shared<platform::Sprite>();
    auto& g = sprite->graphics();

    // The filled shape: each axis reaches out from the centre (50, 40) by its ratio; offense
    // and support run up and down, the other four along the hexagon's diagonals.
    g.lineStyle(1, 0x000000, 1);
    g.beginFill(0x60E000, 1);
    // An offense of 0.5 puts the top vertex at y = 25, halfway from the centre at 40 to the corner
    // at 10.
    g.moveTo(50, 10 + 30 * (1 - r.offense));
    g.lineTo(20 + 30 * (1 + r.defense), 10 + 30 * (1 - r.defense / 2));
    g.lineTo(20 + 30 * (1 + r.magic), 10 + 30 * (1 + r.magic / 2));
    g.lineTo(50, 10 + 30 * (1 + r.support));
    g.lineTo(20 + 30 * (1 - r.range), 10 + 30 * (1 + r.range / 2));
    g.lineTo(20 + 30 * (1 - r.speed), 10 + 30 * (1 - r.speed / 2));
    g.lineTo(50, 10 + 30 * (1 - r.offense));
    g.endFill();

    // The outer hexagon and its three spokes.
    g.lineStyle(1, 0xFFFFFF, 0.7);
    g.moveTo(50, 10);
    g.lineTo(80, 25);
    g.lineTo(80, 55);
    g.lineTo(50, 70);
    g.lineTo(20, 55);
    g.lineTo(20, 25);
    g.lineTo(50, 10);
    g.moveTo(50, 10);
    g.lineTo(50, 70);
    g.moveTo(80, 55);
    g.lineTo(20, 25);
    g.moveTo(80, 25);
    g.lineTo(20, 55);

    // The axis names, in white, each beside its corner of the hexagon.
    struct Label {
        const char* text;
        int x, y;
    };
    // Label positions are fixed offsets inside the chart bitmap, placed outside the hexagon that
    // spans 20 to 80 and 10 to 70.
    static constexpr Label labels[] = {{"OFFENSE", 15, 0},  {"DEF", 70, 12}, {"MAG", 70, 58},
                                       {"SUPPORT", 15, 71}, {"RNG", 0, 58},  {"SPD", 0, 12}};
    for (const auto& label : labels) {
        auto text = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, std::string(label.text));
        text->setX(label.x);
        text->setY(label.y);
        sprite->addChild(text);
    }

    // The sprite is rendered once into the bitmap, so the labels added above are included.
    bitmap->draw(*sprite);
    if (!bypass) {
        stat_cache[id] = bitmap;
    }
    return bitmap;
}

void FollowerType::clearStatChart() const {
    // Drops only the cached chart; the next createStatChart draws a new one.
    stat_cache.erase(id);
}

void FollowerType::write(platform::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeUTF(desc);
    bytes.writeByte(entryOr0(types, 0));
    bytes.writeByte(entryOr0(types, 1));
    // Bit 7 is warrior, bits 3-5 alignment and bits 0-2 power: a warrior with alignment 2 and
    // power 1 packs to 0x80 | 0x10 | 1 = 0x91.
    bytes.writeByte((warrior ? 0x80 : 0) | ((alignment & 7) << 3) | (power & 7));
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.writeShort(entryOr0(skills, i));
    }
    bytes.writeByte(difficulty);
    bytes.writeByte(rareness);
    bytes.writeByte(hp);
    bytes.writeByte(mp);
    bytes.writeByte(skl);
    bytes.writeByte(def);
    if (id >= TOTAL) {
        // A custom species without an image writes a default CustomFollower, so its record still
        // ends with an appearance for read.
        const CustomFollower none;
        (image ? *image : none).write(bytes);
    }
}

// Steps over one record without decoding it, returning false at the end of the data: either inside
// the two strings or when fewer bytes than the fixed part remain, and in that case it first moves
// the position to the end.
bool FollowerType::skip(platform::ByteArray& bytes, int id) {
    try {
        bytes.readUTF();  // name
        bytes.readUTF();  // description
    } catch (const platform::EOFError&) {
        return false;
    }
    // Element types 2, alignment and power 1, skills 8, difficulty to defence 6, and from
    // TOTAL on the appearance 8: the layout read takes.
    const std::size_t rest = 2 + 1 + 8 + 6 + (id >= TOTAL ? 8 : 0);
    if (bytes.bytesAvailable() < rest) {
        bytes.setPosition(bytes.length());
        return false;
    }
    bytes.setPosition(bytes.position() + rest);
    return true;
}

std::shared_ptr<FollowerType> FollowerType::read(platform::ByteArray& bytes, int id) {
    auto t = std::make_shared<FollowerType>();
    t->name = cleanRecordText(bytes.readUTF());
    t->desc = cleanRecordText(bytes.readUTF());
    t->id = id;
    // The second element type may be -1, meaning none; the first must always be valid.
    t->types = {bytes.readByte(), bytes.readByte()};
    const int packed = bytes.readUnsignedByte();
    t->warrior = (packed & 0x80) != 0;
    t->alignment = (packed >> 3) & 7;
    t->power = packed & 7;
    t->skills.clear();
    for (int i = 0; i < 4; ++i) {
        t->skills.push_back(bytes.readShort());
    }
    t->difficulty = bytes.readByte();
    t->rareness = bytes.readByte();
    t->hp = bytes.readByte();
    t->mp = bytes.readByte();
    t->skl = bytes.readByte();
    t->def = bytes.readByte();

    const std::string where = "species " + std::to_string(id) + " (" + t->name + ")";
    if (!EType::valid(t->types[0]) || (t->types[1] != -1 && !EType::valid(t->types[1]))) {
        throw InvalidRecord(where + " has an unknown element type");
    }
    // The packing allows 0 to 7, so values above GOOD or DIVINE are rejected here.
    if (t->alignment > GOOD || t->power > DIVINE) {
        throw InvalidRecord(where + " has an unknown alignment or power");
    }
    for (int s : t->skills) {
        if (!Skill::valid(s)) {
            throw InvalidRecord(where + " has unknown skill " + std::to_string(s));
        }
    }
    if (id >= TOTAL) {
        // The appearance follows the fixed fields only for ids from TOTAL on, matching write and
        // skip.
        t->image = CustomFollower::read(bytes);
        // An unbalanced custom species is kept, but made harmless: it still shows and
        // travels with the save, with the weakest stats and empty skills.
        if (!t->isBalanced()) {
            t->hp = 1;
            t->mp = 0;
            t->skl = 1;
            t->def = 1;
            t->skills.assign(4, Skill::NOTHING);
        }
    }
    return t;
}

void FollowerType::init(platform::ByteArray& bytes) {
    std::vector<std::shared_ptr<FollowerType>> loaded;
    // The i-th record gets id i. The list is swapped in only after every record has been read, so
    // a failure leaves the old table in place.
    for (int i = 0; bytes.bytesAvailable() > 0; ++i) {
        loaded.push_back(read(bytes, i));
    }
    list = std::move(loaded);
}

const std::shared_ptr<FollowerType>& FollowerType::get(int id) {
    // valid(id) guards the index, so an out-of-range id throws instead of reading past the list.
    if (!valid(id)) {
        throw InvalidRecord("species id " + std::to_string(id) + " is not in the species table");
    }
    return list[static_cast<std::size_t>(id)];
}

bool FollowerType::equals(const FollowerType& o) const {
    for (std::size_t i = 0; i < 2; ++i) {
        // Missing types and skills count as 0, and at least four skill slots are compared, so [x]
        // equals [x, 0, 0, 0]. id is not compared.
        if (entryOr0(types, i) != entryOr0(o.types, i)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < std::max<std::size_t>({4, skills.size(), o.skills.size()}); ++i) {
        if (entryOr0(skills, i) != entryOr0(o.skills, i)) {
            return false;
        }
    }
    if ((image == nullptr) != (o.image == nullptr)) {
        return false;
    }
    if (image != nullptr && !image->equals(*o.image)) {
        return false;
    }
    return name == o.name && desc == o.desc && alignment == o.alignment && power == o.power &&
           warrior == o.warrior && difficulty == o.difficulty && rareness == o.rareness && hp == o.hp &&
           mp == o.mp && skl == o.skl && def == o.def;
}

std::string FollowerType::toString() const {
    auto typeName = [](int t) {
        return EType::valid(t) ? EType::type_names[static_cast<std::size_t>(t)] : "?";
    };
    auto tableName = [](const std::array<std::string, 3>& names, int i) {
        return i >= 0 && i < 3 ? names[static_cast<std::size_t>(i)] : std::string("?");
    };
    // The number shown is id + 1, so the first species is #1; unknown types, alignments or powers
    // print "?", and unknown skills print their number.
    std::string s = name + " #" + std::to_string(id + 1) + ": " + typeName(entryOr0(types, 0));
    const int t1 = types.size() < 2 ? -1 : types[1];
    if (t1 != -1) {
        s += "/" + typeName(t1);
    }
    s += " " + tableName(alignment_names, alignment) + " " + tableName(power_names, power) + " {";
    for (std::size_t i = 0; i < skills.size(); ++i) {
        if (i > 0) {
            s += ", ";
        }
        s += Skill::valid(skills[i]) ? Skill::list[static_cast<std::size_t>(skills[i])]->name
                                     : std::to_string(skills[i]);
    }
    s += "} " + desc;
    return s;
}

void FollowerType::reset() {
    // Removes every custom species beyond the TOTAL built-in entries and clears their cached
    // charts, so a later species given the same id draws a fresh one.
    while (list.size() > static_cast<std::size_t>(TOTAL)) {
        list.back()->clearStatChart();
        list.pop_back();
    }
}

std::vector<std::shared_ptr<FollowerType>> FollowerType::resetStore() {
    std::vector<std::shared_ptr<FollowerType>> removed;
    while (list.size() > static_cast<std::size_t>(TOTAL)) {
        // removed ends up in reverse order, with the last custom species first.
        removed.push_back(list.back());
        list.back()->clearStatChart();
        list.pop_back();
    }
    return removed;
}

void FollowerType::restore(std::vector<std::shared_ptr<FollowerType>>& stored) {
    // Drops the current custom species first; popping from the back of stored undoes the reversal
    // from resetStore and leaves stored empty.
    reset();
    while (!stored.empty()) {
        list.push_back(stored.back());
        stored.pop_back();
    }
}

std::optional<std::string> FollowerType::_checkDuplicate(const FollowerType& a, const FollowerType& b) {
    if (a.name == b.name) {
        return "The name \"" + a.name + "\" is already in use. Please choose another name.";
    }
    // Names must differ in every case; appearances are compared only when both species have one.
    if (b.image != nullptr && a.image != nullptr && a.image->equals(*b.image)) {
        return a.name + " looks the same as " + b.name + ". Please change " + a.name + "'s appearance.";
    }
    return std::nullopt;
}

std::optional<std::string> FollowerType::checkDuplicate(
    const FollowerType& type, const std::vector<std::shared_ptr<FollowerType>>& added) {
    using Species = std::vector<std::shared_ptr<FollowerType>>;
    // The loaded list is searched first, then the pending additions, and the first conflict found
    // is returned.
    for (const Species* source : {static_cast<const Species*>(&list), &added}) {
        for (const auto& other : *source) {
            if (auto message = _checkDuplicate(type, *other)) {
                return message;
            }
        }
    }
    return std::nullopt;
}

void FollowerType::init() {
    platform::ByteArray bytes(platform::Assets::getBytes("data/followers"));
    init(bytes);
}

}  // namespace ysmar
