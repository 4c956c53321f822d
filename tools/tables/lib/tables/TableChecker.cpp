/*
 * Checks the loaded content tables against the rules the game relies on and collects one readable
 * message per broken rule. check starts from the errors recorded while loading, then runs one
 * checker per table (skills, spells, items, weapons, books, species, tiles) and the event id
 * budget; each appends through a Report that wraps the shared list. The fixed namespace supplies
 * per-area counts for the budget, and fitsTwoLines and wrappedLines16 measure how text wraps into
 * 24- or 16-column lines. checkRoundTrip separately loads each built file through the game's own
 * init, compares record counts and writes the records back to confirm the bytes are unchanged.
 */
#include "tables/TableChecker.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>

#include "model/EType.h"
#include "tables/FixedIds.h"

namespace ysmar::tables {

namespace fixed {

// Gives, per area, the three counts eventBudget subtracts from MAX_EVENT_ID: groups, unique
// rewards and the largest misc object id. Templates 0 to 6 use 20 groups, 7 uniques and misc 21;
// templates 7 to 42 use misc 9; the preserve comes last with 20, 7 and 9.
std::vector<Area> areas() {
    std::vector<Area> list;
    // The first seven templates carry signposts: misc objects are signs showing tips 0 to 21.
    for (int t = 0; t <= 6; ++t) {
        list.push_back({"area template " + std::to_string(t) + " (signs)", 20, 7, 21});
    }
    // Later templates: hidden ambushes (misc 9) and, in quest areas, quest objects (misc 0 to
    // 7, the disco's dancers included); unique reward counts as listed by the templates.
    const int uniques[43] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
                             7, 8, 7, 7, 8, 8, 8, 8, 8, 8, 8, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int t = 7; t < 43; ++t) {
        // Template 13 has 14 groups, template 14 has 16, every other later template has 20.
        const int groups = t == 13 ? 14 : t == 14 ? 16 : 20;
        // uniques is indexed by the template number itself, so template 26 takes uniques[26],
        // which is 8.
        list.push_back({"area template " + std::to_string(t), groups, uniques[t], 9});
    }
    list.push_back({"the preserve", 20, 7, 9});
    return list;
}

}  // namespace fixed

namespace {

// Appends each message to a list it holds by reference; that list must outlive the Report, as
// check's local vector does.
class Report {
public:
    explicit Report(std::vector<std::string>& out) : out_(out) {}
    void operator()(const std::string& line) { out_.push_back(line); }

private:
    std::vector<std::string>& out_;
};

// True only when every byte lies in printable ASCII, 32 to 126. The cast to unsigned char stops
// bytes above 127 from comparing as negative. An empty string passes.
bool printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 32 && u <= 126;
    });
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// Name of record i of a table, for messages.
template <typename Records>
std::string label(const std::string& table, const Records& records, std::size_t i) {
    // For table "skill", i 5 and a record named Evade this gives: skill 5 "Evade".
    return table + " " + std::to_string(i) + " " + inQuotes(records[i]->name);
}

// Checks each record's name (present, printable, at most maxName characters). The requires
// expression keeps the description checks only for record types that have a desc member, decided
// at compile time. twoLineDesc adds the fit into two 24-column lines.
template <typename Records>
void checkTexts(const std::string& table, const Records& records, std::size_t maxName, bool twoLineDesc,
                Report& report) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = *records[i];
        // An empty name is reported without the quoted label, which would only show empty quotes;
        // the later name checks pass for it.
        if (r.name.empty()) {
            report(table + " " + std::to_string(i) + " has no name");
        }
        if (!printable(r.name)) {
            report(label(table, records, i) + " has characters outside plain ASCII in its name");
        }
        if (r.name.size() > maxName) {
            report(label(table, records, i) + " has a name longer than " + std::to_string(maxName) +
                   " characters");
        }
        if constexpr (requires { r.desc; }) {
            if (!printable(r.desc)) {
                report(label(table, records, i) + " has characters outside plain ASCII in its description");
            }
            if (twoLineDesc && !TableChecker::fitsTwoLines(r.desc)) {
                report(
                    label(table, records, i) +
                    " has a description that does not fit two lines of 24 (a blank at or before column 24, "
                    "then at most 24 characters)");
            }
        }
    }
}

// Everything a shop stocks needs a positive price.
template <typename Records>
void checkShopPrices(const std::string& table, const Records& records, const std::vector<int>& stocked,
                     Report& report) {
    // Stocked ids at or past the table's size are skipped instead of read.
    for (int id : stocked) {
        if (id < static_cast<int>(records.size()) && records[id]->cost <= 0) {
            report(label(table, records, static_cast<std::size_t>(id)) +
                   " is sold in a shop and needs a positive price");
        }
    }
}

// Reports only a mismatch; the counts appear in the message for both too many and too few records.
void checkCount(const std::string& table, std::size_t count, std::size_t expected, Report& report) {
    if (count != expected) {
        report(table + ": " + std::to_string(count) + " records, the game expects exactly " +
               std::to_string(expected));
    }
}

void checkSkills(const ContentTables& t, Report& report) {
    const auto& s = t.skills;
    // The game expects exactly 99 skills.
    checkCount("skills", s.size(), 99, report);
    checkTexts("skill", s, 16, true, report);
    // The five skills the damage rules look up by name must sit where the effect table has
    // passive skills, or a passive would act as an attack and an attack do nothing.
    const std::set<int> passive = {4, 7, 10, 30, 98};
    // A count of 0 or of 2 or more is reported and the id check is skipped for that name, since
    // there is no single position to test.
    for (const char* name : {"Nothing", "Evade", "Block", "Reflect", "Regenerate"}) {
        const auto n = std::count_if(s.begin(), s.end(), [&](const auto& k) { return k->name == name; });
        if (n != 1) {
            report("skills: " + std::to_string(n) + " skills are named " + inQuotes(name) +
                   ", the game needs exactly one");
            continue;
        }
        // The id is the skill's position in the list, found with the same name match that counted
        // it.
        const auto it = std::find_if(s.begin(), s.end(), [&](const auto& k) { return k->name == name; });
        const int id = static_cast<int>(it - s.begin());
        if (!passive.contains(id)) {
            report("skills: " + inQuotes(name) + " is skill " + std::to_string(id) +
                   ", but only ids 4, 7, 10, 30 and 98 are passive skills");
        }
    }
    if (std::none_of(s.begin(), s.end(), [](const auto& k) { return k->name == "Reap"; })) {
        report("skills: no skill is named \"Reap\" (the one the species designer never offers)");
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto& k = *s[i];
        // -2 and -1 are accepted below the real types 0 to N_TYPE - 1; -2 is the weapon's-element
        // value the plain attacks below require.
        if (k.type < -2 || k.type >= EType::N_TYPE) {
            report(label("skill", s, i) + " has an unknown element type");
        }
        if (k.mana < 0 || k.recharge < 0) {
            report(label("skill", s, i) + " has a negative mana cost or recharge");
        }
    }
    // Weapon attacks swing the weapon that the record's weapon field names.
    for (int id : {0, 1, 2, 3, 41, 58, 79, 88}) {
        if (id >= static_cast<int>(s.size())) {
            continue;
        }
        const auto& k = *s[id];
        if (k.weapon != skill::Skill::MELEE_WEAPON && k.weapon != skill::Skill::RANGED_WEAPON) {
            report(label("skill", s, id) + " is a weapon attack and must use the melee or the ranged weapon");
        }
        // Ids 0 to 3 are plain attacks and must use type -2; 41, 58, 79 and 88 enchant the weapon
        // and need type 0 or above.
        const bool plain = id <= 3;
        if (plain && k.type != -2) {
            report(label("skill", s, id) +
                   " is a plain weapon attack and must strike with the weapon's element");
        }
        if (!plain && k.type < 0) {
            report(label("skill", s, id) + " enchants a weapon and needs an element of its own");
        }
    }
    // Fly adds (recharge - 3) and Hide (recharge - 2) to the hidden counter, which the battle
    // only counts down while positive: a shorter wait would hide the user for good.
    auto shortestWait = [&](const skill::Skill& k) {
        if (k.weapon == skill::Skill::NO_WEAPON) {
            return k.recharge;
        }
        const bool melee = k.weapon == skill::Skill::MELEE_WEAPON;
        int quarters = 1000;
        for (const auto& e : t.equipment) {
            // ranged != melee picks ranged weapons for a ranged skill and melee weapons for a
            // melee skill.
            if (e->ranged != melee) {
                quarters = std::min(quarters, e->recharge);
            }
        }
        // If no weapon of that kind exists the 1000 sentinel is replaced by 4 quarters, a factor
        // of 1.
        if (quarters == 1000) {
            quarters = 4;
        }
        return static_cast<int>(std::ceil(quarters * 0.25 * k.recharge));
    };
    // The size guards keep a short table from being indexed at 51 or 12.
    if (s.size() > 51 && shortestWait(*s[51]) < 3) {
        report(label("skill", s, 51) + " (fly) must wait at least 3 ticks with any weapon");
    }
    if (s.size() > 12 && shortestWait(*s[12]) < 2) {
        report(label("skill", s, 12) + " (hide) must wait at least 2 ticks with any weapon");
    }
}

void checkSpells(const ContentTables& t, Report& report) {
    const auto& p = t.spells;
    checkCount("spells", p.size(), 26, report);
    checkTexts("spell", p, 16, true, report);
    // Stays -1 until a spell named Reinforcements is seen; with several such spells the last one's
    // id is kept.
    int reinforcements = -1;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& s = *p[i];
        if (s.name == "Reinforcements") {
            reinforcements = static_cast<int>(i);
        }
        if (!EType::valid(s.type)) {
            report(label("spell", p, i) + " has an unknown element type");
        }
        // Parent 0 means no parent; otherwise the parent must be an earlier id and at most 31.
        // Example: spell 12 may name 1 to 11, while naming 12 or 13 is reported.
        if (s.parent < 0 || s.parent > 31 || (s.parent >= static_cast<int>(i) && s.parent != 0)) {
            report(label("spell", p, i) + " must name an earlier spell (below 32) as its parent");
        }
        // The parent level must be 0 exactly when the parent is 0, and 1 to 7 otherwise.
        if (s.p_level < 0 || s.p_level > 7 || (s.parent == 0) != (s.p_level == 0)) {
            report(label("spell", p, i) + " needs a parent level of 1 to 7 exactly when it has a parent");
        }
        // Only earlier parents are looked up, so a parent already reported as invalid is never
        // indexed.
        if (s.parent != 0 && s.parent < static_cast<int>(i) && s.p_level > p[s.parent]->max_level) {
            report(label("spell", p, i) + " needs its parent at a level the parent cannot reach");
        }
        if (s.target < 0 || s.target > skill::Spell::ENEMIES) {
            report(label("spell", p, i) + " has an unknown target kind");
        }
        // The mana and icon checks also run for a spell that fails here, so one record can produce
        // several messages.
        if (s.max_level < 1) {
            report(label("spell", p, i) + " can never be learnt (its highest level is below 1)");
        }
        if (s.mana < 1) {
            report(label("spell", p, i) + " must cost mana");
        }
        if (s.image < 0 || s.image > 111) {
            report(label("spell", p, i) + " has an icon outside the 112 skill and extra icon cells");
        }
    }
    // Each boss entry names a spell id and the level a boss casts it at; the spell's highest level
    // must reach it. Ids past a short table are skipped.
    for (const auto& b : fixed::bossSpellLevels) {
        if (b.spell < static_cast<int>(p.size()) && p[b.spell]->max_level < b.level) {
            report(label("spell", p, static_cast<std::size_t>(b.spell)) + " must reach level " +
                   std::to_string(b.level) + ", which a boss god casts it at");
        }
    }
    // This also fires when no spell has the name or when it sits at any other id.
    if (reinforcements != 8) {
        report("spells: spell 8 must be the one named \"Reinforcements\"");
    }
    // Convert takes up to all of the god's pool and the cost is charged on top.
    if (!p.empty() && p[0]->mana > 1) {
        report("spell 0 (Convert) must cost at most 1 mana, or a cast can leave the god's pool negative");
    }
    // The spell book lays out the tree by id: 0 and 1 stand alone; in each wing the first two
    // are roots, the next two hang under the first root, the next two under the second, and the
    // last two extend a spell of the same wing.
    if (p.size() == 26) {
        for (int id : {0, 1}) {
            if (p[id]->parent != 0) {
                report(label("spell", p, id) + " is a common spell and must have no parent");
            }
        }
        // Wings start at 2, 10 and 18 with eight spells each. With base 10: spells 10 and 11 are
        // roots, 12 and 13 hang under 10, 14 and 15 under 11, and 16 and 17 may hang under any of
        // 10 to 15.
        for (int base : {2, 10, 18}) {
            auto expect = [&](int id, int parent) {
                if (p[id]->parent != parent) {
                    report(label("spell", p, id) + " must have spell " + std::to_string(parent) +
                           " as its parent in the spell book's layout");
                }
            };
            expect(base, 0);
            expect(base + 1, 0);
            expect(base + 2, base);
            expect(base + 3, base);
            expect(base + 4, base + 1);
            expect(base + 5, base + 1);
            for (int id : {base + 6, base + 7}) {
                if (p[id]->parent < base || p[id]->parent > base + 5) {
                    report(label("spell", p, id) + " extends a wing and must have a parent in spells " +
                           std::to_string(base) + " to " + std::to_string(base + 5));
                }
            }
        }
    }
}

void checkItems(const ContentTables& t, Report& report) {
    const auto& it = t.items;
    // The game expects exactly 26 items.
    checkCount("items", it.size(), 26, report);
    // "Found 10 <name>!" must fit the 26 columns of the pop-up.
    checkTexts("item", it, 16, true, report);
    for (int id : {20, 23, 24, 25}) {
        // "Click to place a <name>." must fit the 26 columns of the prompt.
        if (id < static_cast<int>(it.size()) && it[id]->name.size() > 8) {
            report(label("item", it, id) + " is a tool and needs a name of at most 8 characters");
        }
    }
    // The target must be one of the spell target kinds, 0 to Spell::ENEMIES.
    for (std::size_t i = 0; i < it.size(); ++i) {
        if (it[i]->target < 0 || it[i]->target > skill::Spell::ENEMIES) {
            report(label("item", it, i) + " has an unknown target kind");
        }
        if (it[i]->cost < 0) {
            report(label("item", it, i) + " has a negative price");
        }
    }
    // Each item a shop stocks must have a positive price.
    checkShopPrices("item", it, fixed::shopItems, report);
    // A story item must have a cost of 0 or below; a negative cost is already reported by the loop
    // above.
    for (int id : fixed::storyItems) {
        if (id < static_cast<int>(it.size()) && it[id]->cost > 0) {
            report(label("item", it, id) + " is needed by the story and must have no price, or a shop buys it");
        }
    }
}

void checkEquipment(const ContentTables& t, Report& report) {
    const auto& e = t.equipment;
    // highestWeapon is the largest weapon id the fixed teams, rooms and rewards use, so the table
    // needs at least one record more than that id.
    if (e.size() < fixed::highestWeapon + 1) {
        report("equipment: " + std::to_string(e.size()) +
               " weapons; teams, rooms and rewards use ids up to " + std::to_string(fixed::highestWeapon));
    }
    if (e.size() > 128) {
        report("equipment: more than 128 weapons; followers store weapon ids in one signed byte");
    }
    checkTexts("weapon", e, 16, true, report);
    // half is 21: ids 0 to 20 must be melee and 21 to 41 ranged, weapon n pairing with n + 21; ids
    // from 42 on may be either.
    const std::size_t half = 21;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const auto& w = *e[i];
        const bool shouldBeRanged = i >= half && i < 2 * half;
        if (i < 2 * half && w.ranged != shouldBeRanged) {
            report(label("weapon", e, i) +
                   (shouldBeRanged ? " must be a ranged weapon" : " must be a melee weapon") +
                   " (melee 0 to 20, ranged 21 to 41, paired n and n + 21)");
        }
        // EType::valid decides which element values are known.
        if (!EType::valid(w.type)) {
            report(label("weapon", e, i) + " has an unknown element type");
        }
        if (w.range < 1 || w.recharge < 1 || w.stun < 0 || !(w.damage > 0)) {
            report(label("weapon", e, i) +
                   " needs a range and recharge of at least 1, no negative stun and a damage above 0");
        }
        // Projectiles 0 to 26 have a picture; 27 and up would draw another category's cell.
        if (w.projectile < 0 || w.projectile > 26) {
            report(label("weapon", e, i) + " has a projectile outside 0 to 26");
        }
        if (w.cost < 0) {
            report(label("weapon", e, i) + " has a negative price");
        }
    }
    // Strength climbs with the id within each kind.
    for (std::size_t start : {std::size_t{0}, half}) {
        for (std::size_t i = start + 1; i < std::min(start + half, e.size()); ++i) {
            if (e[i]->damage < e[i - 1]->damage || e[i]->cost < e[i - 1]->cost) {
                report(label("weapon", e, i) + " is weaker or cheaper than the weapon before it");
            }
        }
    }
    checkShopPrices("weapon", e, fixed::shopEquipment, report);
}

void checkBooks(const ContentTables& t, Report& report) {
    const auto& b = t.books;
    // highestBook is the largest book id shops and rewards use, so the table needs one more record
    // than it.
    if (b.size() < fixed::highestBook + 1) {
        report("books: " + std::to_string(b.size()) + " books; shops and rewards use ids up to " +
               std::to_string(fixed::highestBook));
    }
    // Book descriptions get no two-line check here, since the text is built from the taught
    // skill's name and tested further down.
    checkTexts("book", b, 16, false, report);
    // elementBits covers the low N_TYPE bits, one per element; powerBits the three bits right
    // above them. Were N_TYPE 5, elements would be 0x1F and powers 0xE0.
    const unsigned elementBits = (1u << EType::N_TYPE) - 1u;
    const unsigned powerBits = 7u << EType::N_TYPE;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const auto& k = *b[i];
        const auto mask = static_cast<unsigned>(k.types);
        // A book teaching an out-of-range skill is reported once and its other checks are skipped,
        // since they need the skill's name.
        if (k.skill < 0 || k.skill >= static_cast<int>(t.skills.size())) {
            report(label("book", b, i) + " teaches a skill that does not exist");
            continue;
        }
        const auto& taught = t.skills[static_cast<std::size_t>(k.skill)]->name;
        if (taught == "Nothing" || taught == "Reap") {
            report(label("book", b, i) + " teaches " + inQuotes(taught) +
                   ", which no follower may learn from a book");
        }
        // A mask needs at least one element bit and one power bit, and every bit above
        // NON_WARRIOR_BIT must be clear.
        if ((mask & elementBits) == 0 || (mask & powerBits) == 0 ||
            (mask >> (Book::NON_WARRIOR_BIT + 1)) != 0) {
            report(label("book", b, i) +
                   " must admit at least one element type and one power, and nothing else");
        }
        // The description is built from the taught skill's name, so a long skill name alone can
        // break the two-line fit.
        if (!TableChecker::fitsTwoLines("Teaches a follower " + taught + ".")) {
            report(label("book", b, i) + " teaches a skill whose name makes its description too long");
        }
        if (k.cost < 0) {
            report(label("book", b, i) + " has a negative price");
        }
    }
    checkShopPrices("book", b, fixed::shopBooks, report);
    // Prices climb within the blacksmith's shelf (0 to 8) and from the archives on (9 on).
    for (std::size_t i = 1; i < b.size(); ++i) {
        if (i != 9 && b[i]->cost < b[i - 1]->cost) {
            report(label("book", b, i) + " is cheaper than the book before it");
        }
    }
}

void checkFollowers(const ContentTables& t, Report& report) {
    const auto& f = t.followers;
    // The species table must hold exactly FollowerType::TOTAL records.
    checkCount("followers", f.size(), FollowerType::TOTAL, report);
    checkTexts("species", f, 16, false, report);
    for (const auto& n : fixed::namedSpecies) {
        // Each fixed id must carry the fixed name, since dialogue and scripts refer to it by that
        // name.
        if (n.id < static_cast<int>(f.size()) && f[n.id]->name != n.name) {
            report("species " + std::to_string(n.id) + " must be named " + inQuotes(n.name) +
                   " (dialogue and scripts call it so)");
        }
    }
    // Either type slot may hold Water; the size guard keeps a short table from being indexed at
    // 92.
    if (f.size() > 92 && f[92]->types[0] != EType::WATER && f[92]->types[1] != EType::WATER) {
        report("species 92 (the Hydra of the bog) must be of the Water type");
    }
    // The balance formula looks the skills up in the game's catalogue.
    auto saved = skill::Skill::list;
    skill::Skill::list = t.skills;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const auto& s = *f[i];
        // wrappedLines16 returns -1 when a word is too long to wrap, so that case and odd
        // characters are reported instead of a line count.
        if (!printable(s.desc) || TableChecker::wrappedLines16(s.desc) < 0) {
            report(label("species", f, i) +
                   " has a description with a word over 16 characters or odd characters");
        } else if (TableChecker::wrappedLines16(s.desc) > 7) {
            report(label("species", f, i) + " has a description over 7 lines of 16 columns");
        }
        // Slot 1 may be -1 for a single-typed species; two equal types are reported.
        if (s.types.size() != 2 || !EType::valid(s.types[0]) ||
            (s.types[1] != -1 && !EType::valid(s.types[1])) || s.types[0] == s.types[1]) {
            report(label("species", f, i) + " needs one or two different element types");
        }
        if (s.alignment < 0 || s.alignment > 2 || s.power < 0 || s.power > 2) {
            report(label("species", f, i) + " has an unknown alignment or power");
        }
        // Fails unless there are exactly four skills and all are valid; dearest is the highest
        // mana cost among the valid ones.
        bool skillsKnown = s.skills.size() == 4;
        int dearest = 0;
        for (int k : s.skills) {
            if (!skill::Skill::valid(k)) {
                skillsKnown = false;
            } else {
                dearest = std::max(dearest, skill::Skill::list[static_cast<std::size_t>(k)]->mana);
            }
        }
        if (!skillsKnown) {
            report(label("species", f, i) + " needs four known skills");
        }
        if (s.hp < 1 || s.skl < 1 || s.def < 1 || s.mp < 0) {
            report(label("species", f, i) + " needs HP, SKL and DEF of at least 1 and no negative MP");
        }
        // An Arcane species needs enough MP for its dearest skill; every other power must have 0
        // MP.
        if (s.power == FollowerType::ARCANE && s.mp < dearest) {
            report(label("species", f, i) + " is Arcane and needs at least " + std::to_string(dearest) +
                   " MP to use all its skills");
        }
        if (s.power != FollowerType::ARCANE && s.mp != 0) {
            report(label("species", f, i) + " is not Arcane and must have no MP of its own");
        }
        if (s.rareness < 1) {
            report(label("species", f, i) + " needs a rareness of at least 1");
        }
        // Difficulty is recomputed only for records whose skills are all known and whose stats are
        // not negative.
        if (skillsKnown && s.hp >= 0 && s.mp >= 0 && s.skl >= 0 && s.def >= 0) {
            const int computed = s.computeDifficulty();
            if (computed != s.difficulty) {
                report(label("species", f, i) + " states difficulty " + std::to_string(s.difficulty) +
                       " but its stats and skills give " + std::to_string(computed));
            }
        }
        // The band check covers only the regular species, ids below COUNT.
        if (i >= FollowerType::COUNT) {
            continue;
        }
        // A species in several enemy lists gets the union of their bands: the lowest low and the
        // highest high. high stays -1 for a species in no list, and then nothing is checked.
        // Example: bands 3 to 6 and 5 to 9 allow 3 to 9.
        int low = 100, high = -1;
        for (const auto& band : fixed::bands) {
            if (std::find(band.ids.begin(), band.ids.end(), static_cast<int>(i)) != band.ids.end()) {
                low = std::min(low, band.low);
                high = std::max(high, band.high);
            }
        }
        if (high >= 0 && (s.difficulty < low || s.difficulty > high)) {
            report(label("species", f, i) + " has difficulty " + std::to_string(s.difficulty) +
                   ", outside the bands " + std::to_string(low) + " to " + std::to_string(high) +
                   " of the enemy lists it is drawn in");
        }
    }
    // Restores the game's skill catalogue once the species loop is done.
    skill::Skill::list = saved;
    // Every species a fixed table names must exist among the regular species.
    auto regular = [&](int id, const std::string& where) {
        if (id < 0 || id >= FollowerType::COUNT || id >= static_cast<int>(f.size())) {
            report(where + " names species " + std::to_string(id) +
                   ", which is not a regular built-in species");
        }
    };
    for (std::size_t e = 0; e < fixed::enemies.size(); ++e) {
        // Each enemy list needs at least three species, the number the map quiz asks about.
        if (fixed::enemies[e].size() < 3) {
            report("enemy list " + std::to_string(e) +
                   " holds fewer than the three species the map quiz asks about");
        }
        for (int id : fixed::enemies[e]) {
            regular(id, "enemy list " + std::to_string(e));
        }
    }
    for (std::size_t e = 0; e < fixed::reserveFollowers.size(); ++e) {
        for (int id : fixed::reserveFollowers[e]) {
            regular(id, "preserve list " + std::to_string(e));
        }
    }
    for (int id : fixed::teamSpecies) {
        regular(id, "a fixed team");
    }
    // The magic duel draws six species of different type pairs among 0 to 92 of rareness 6 or
    // less; with fewer pairs the draw never ends.
    std::set<int> pairs;
    for (std::size_t i = 0; i <= 92 && i < f.size(); ++i) {
        if (f[i]->rareness <= 6 && f[i]->types.size() == 2) {
            // Each pair is keyed as types[0] + (types[1] + 1) * N_TYPE; a missing second type (-1)
            // keys as types[0] alone, and distinct ordered pairs get distinct keys, so (1, 2) and
            // (2, 1) count as two pairs.
            pairs.insert(f[i]->types[0] + (f[i]->types[1] + 1) * EType::N_TYPE);
        }
    }
    if (pairs.size() < 6) {
        report(
            "the magic duel needs six different type pairs among species 0 to 92 of rareness 6 or less; "
            "there are " +
            std::to_string(pairs.size()));
    }
}

void checkTiles(const ContentTables& t, Report& report) {
    const auto& tiles = t.tiles;
    // An empty catalogue stops the tile checks here, since the rest read tile 0.
    if (tiles.empty()) {
        report("tiles: the catalogue is empty");
        return;
    }
    auto role = [&](std::size_t i) {
        return "tile " + std::to_string(i) +
               (i < t.tileRoles.size() ? " (" + t.tileRoles[i] + ")" : std::string());
    };
    auto isAuto = [](int p) { return p >= world::Tile::AUTOTILE && p <= world::Tile::AUTOTILE_AUTO; };
    // The catalogue must run: plain lower tiles, plain upper tiles, lower autotiles with the
    // animated ones last, then upper autotiles. upper, autoStart, autoUpper and animStart record
    // the first id of each part in one pass, -1 while not found.
    int upper = -1, autoStart = -1, autoUpper = -1, animStart = -1;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto& tile = *tiles[i];
        const int id = static_cast<int>(i);
        if (upper == -1 && tile.layer != 0) {
            upper = id;
        }
        // Only AUTOTILE and AUTOTILE_ANIM placements can start the autotile parts; the second pass
        // checks each tile's kind against its part.
        if (tile.placement == world::Tile::AUTOTILE || tile.placement == world::Tile::AUTOTILE_ANIM) {
            if (autoStart == -1) {
                autoStart = id;
            }
            if (tile.layer != 0 && autoUpper == -1) {
                autoUpper = id;
            }
            if (tile.placement == world::Tile::AUTOTILE_ANIM && animStart == -1) {
                animStart = id;
            }
        }
    }
    // Any missing boundary would leave -1 in the range arithmetic below, so the tile checks stop.
    if (upper == -1 || autoStart == -1 || autoUpper == -1 || animStart == -1) {
        report(
            "tiles: the catalogue needs upper tiles, lower autotiles, animated autotiles and upper "
            "autotiles");
        return;
    }
    if (tiles[0]->blocking || tiles[0]->layer != 0) {
        report("tile 0 must be a lower tile that does not block: it stands for an empty layer");
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto& tile = *tiles[i];
        const int id = static_cast<int>(i);
        const bool automatic = isAuto(tile.placement);
        if (id < upper) {
            if (tile.layer != 0 || automatic) {
                report(role(i) + " lies among the plain lower tiles and must be a plain lower tile");
            }
        } else if (id < autoStart) {
            if (tile.layer == 0 || automatic) {
                report(role(i) +
                       " lies among the plain upper tiles and must be a plain upper tile (layer 1 or 2)");
            }
        } else if (id < autoUpper) {
            if (tile.layer != 0 || !automatic) {
                report(role(i) + " lies among the lower autotiles and must be a lower autotile");
            }
            const bool animated = tile.placement == world::Tile::AUTOTILE_ANIM ||
                                  tile.placement == world::Tile::AUTOTILE_ANIM_OBJECTS;
            // animated must equal id >= animStart: an animated tile before animStart or a plain
            // autotile after it is reported.
            if (animated != (id >= animStart)) {
                report(role(i) +
                       ": the animated autotiles must come last among the lower autotiles, and only they");
            }
        } else if (tile.layer == 0 || !automatic) {
            report(role(i) + " lies among the upper autotiles and must be an upper autotile");
        }
        const int p = tile.placement;
        // Known placements are 0 to AUTOTILE_AUTO, VERT, 7 and HORIZ to GLOW.
        const bool known = p >= 0 && (p <= world::Tile::AUTOTILE_AUTO || p == world::Tile::VERT || p == 7 ||
                                      (p >= world::Tile::HORIZ && p <= world::Tile::GLOW));
        if (!known) {
            report(role(i) + " has an unknown placement " + std::to_string(p));
        }
        // REPLACE and GLOW tiles point back by a negative offset: tile 50 with offset -3 refers to
        // tile 47. A zero or positive offset, or a target below 0, is reported; only REPLACE must
        // share the target's layer.
        if (p == world::Tile::REPLACE || p == world::Tile::GLOW) {
            const int target = id + tile.offset;
            if (tile.offset >= 0 || target < 0) {
                report(role(i) + " is a variant of no earlier tile");
            } else if (tiles[static_cast<std::size_t>(target)]->layer != tile.layer &&
                       p == world::Tile::REPLACE) {
                report(role(i) + " replaces a tile of another layer");
            }
        }
    }
    // Multi-cell objects: the record with the kind is the first part, its other parts follow.
    struct Shape {
        int first, parts;
    };
    const Shape shapes[] = {{world::Tile::VERT, 2},     {world::Tile::HORIZ, 2}, {world::Tile::SQUARE, 4},
                            {world::Tile::HRECT, 6},    {world::Tile::VRECT, 6}, {world::Tile::BIG_SQUARE, 9},
                            {world::Tile::BIG_AUTO, 12}};
    // A first part must be followed by its other parts in order, and each later part must directly
    // follow the part before it. Example for SQUARE: placements SQUARE, SQUARE + 1, SQUARE + 2 and
    // SQUARE + 3 in four consecutive records.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        for (const auto& shape : shapes) {
            const int p = tiles[i]->placement;
            if (p == shape.first) {
                for (int k = 1; k < shape.parts; ++k) {
                    if (i + k >= tiles.size() || tiles[i + k]->placement != shape.first + k) {
                        report(role(i) + " starts a " + names::placement(shape.first) +
                               " object whose parts must follow it in order");
                        break;
                    }
                }
            } else if (p > shape.first && p < shape.first + shape.parts &&
                       (i == 0 || tiles[i - 1]->placement != p - 1)) {
                report(role(i) + " is part of an object but does not follow the part before it");
            }
        }
    }
    // Codes: lower tiles have 7 bits; the two upper fields 8 bits with 0 meaning none, and the
    // two torches are appended after the last record.
    const int lowerCodes = upper + (autoUpper - autoStart);
    const int layerCodes = (autoStart - upper) + (static_cast<int>(tiles.size()) - autoUpper) + 2;
    if (lowerCodes > 128) {
        report("tiles: " + std::to_string(lowerCodes) + " lower tile codes, at most 128 fit the cell");
    }
    if (layerCodes > 255) {
        report("tiles: " + std::to_string(layerCodes) +
               " upper layer codes (with the two torches), at most 255 fit");
    }
    // What the region generators, quests and tools use by id or offset.
    if (upper < 92) {
        report("tiles: generators use plain lower tiles up to 91; there are " + std::to_string(upper));
    }
    if (autoStart - upper < 134) {
        report("tiles: generators use plain upper tiles up to UPPER_ST + 133; there are " +
               std::to_string(autoStart - upper));
    }
    if (animStart - autoStart < 24) {
        report("tiles: generators use lower autotiles up to AUTOTILE_ST + 23; there are " +
               std::to_string(animStart - autoStart));
    }
    if (autoUpper - animStart < 5) {
        report("tiles: generators use animated autotiles up to AUTOTILE_ANIM_ST + 4 (the sea); there are " +
               std::to_string(autoUpper - animStart));
    }
    if (static_cast<int>(tiles.size()) - autoUpper < 2) {
        report("tiles: generators use BRIDGE and BRIDGE + 1");
    }
    // Ids past the end of the table are skipped, so a short catalogue reports only the size
    // messages above.
    auto must = [&](int id, bool blocking, const char* why) {
        if (id < static_cast<int>(tiles.size()) &&
            tiles[static_cast<std::size_t>(id)]->blocking != blocking) {
            report(role(static_cast<std::size_t>(id)) + (blocking ? " must block: " : " must not block: ") +
                   why);
        }
    };
    must(2, true, "it is the open sky of cloud areas");
    must(23, false, "it marks the crystal cave's river");
    must(47, false, "it is the beach sand and the caves' path marker");
    must(autoStart + 22, false, "it is the cloud ground of sky areas");
    must(animStart + 0, true, "water stops the party unless bridged");
    must(animStart + 3, true, "lava stops the party unless bridged");
    must(autoUpper, false, "the bridge makes water passable");
    // The eight cliff pieces are upper + 32 to upper + 39, and each must block.
    for (int k = 0; k < 8; ++k) {
        const int cliff = upper + 32 + k;
        if (cliff < static_cast<int>(tiles.size()) && !tiles[static_cast<std::size_t>(cliff)]->blocking) {
            report(role(static_cast<std::size_t>(cliff)) + " is a cliff piece and must block");
        }
    }
}

void checkBudget(const ContentTables& t, Report& report) {
    const auto budget = TableChecker::eventBudget(t);
    // The message names the area with the smallest allowance, the one eventBudget keeps.
    if (budget.used > budget.allowed) {
        report("items + weapons + books = " + std::to_string(budget.used) + ", but " + budget.tightestArea +
               " can number at most " + std::to_string(budget.allowed) + " before its event ids pass 254");
    }
    // highestItem is the largest item id scripts and templates use.
    if (t.items.size() < fixed::highestItem + 1) {
        report("items: scripts and templates use item ids up to " + std::to_string(fixed::highestItem));
    }
}

}  // namespace

// Text of 24 characters or fewer fits one line. Otherwise the break falls at the last blank at or
// before index 24, and the rest after it must be at most 24 characters. Example: 40 characters
// with the last such blank at index 20 leave 19, so it fits.
bool TableChecker::fitsTwoLines(const std::string& text) {
    if (text.size() <= 24) {
        return true;
    }
    const auto blank = text.rfind(' ', 24);
    if (blank == std::string::npos) {
        return false;
    }
    return text.size() - blank - 1 <= 24;
}

// Breaks greedily at the last blank within each 17-character window and counts lines, returning -1
// when no blank lies inside the current line. Example: 30 characters with blanks at 10 and 20
// break at 10, then at 20, giving 3 lines.
int TableChecker::wrappedLines16(const std::string& text) {
    int lines = 1;
    std::size_t start = 0;
    while (text.size() - start > 16) {
        const auto blank = text.rfind(' ', start + 16);
        // blank < start means the only blank found ends an earlier line, so the current one holds
        // a word too long to break.
        if (blank == std::string::npos || blank < start) {
            return -1;
        }
        start = blank + 1;
        ++lines;
    }
    return lines;
}

// used counts every item, weapon and book. Each area's allowance is MAX_EVENT_ID minus 6 per
// group, 8, its unique rewards and its largest misc id; the smallest allowance and its area are
// kept. Example: 20 groups, 7 uniques and misc 21 subtract 120 + 8 + 7 + 21 = 156.
TableChecker::Budget TableChecker::eventBudget(const ContentTables& t) {
    Budget b;
    b.used = static_cast<int>(t.items.size() + t.equipment.size() + t.books.size());
    // Starts far above any allowance, so the first area becomes the tightest until a smaller one
    // is found.
    b.allowed = 1 << 30;
    for (const auto& area : fixed::areas()) {
        const int allowed = MAX_EVENT_ID - (6 * area.groups + 8 + area.uniques + area.largestMisc);
        if (allowed < b.allowed) {
            b.allowed = allowed;
            b.tightestArea = area.name;
        }
    }
    return b;
}

std::vector<std::string> TableChecker::check(const ContentTables& tables) {
    // Load errors come first; each checker only appends, so messages keep the checker order below.
    std::vector<std::string> problems = tables.errors;
    Report report(problems);
    checkSkills(tables, report);
    checkSpells(tables, report);
    checkItems(tables, report);
    checkEquipment(tables, report);
    checkBooks(tables, report);
    checkFollowers(tables, report);
    checkTiles(tables, report);
    checkBudget(tables, report);
    return problems;
}

std::vector<std::string> TableChecker::checkRoundTrip(
    const ContentTables& tables, const std::map<std::string, platform::ByteArray>& files) {
    std::vector<std::string> problems;
    // For one built file: a missing file is reported; otherwise init parses the bytes and returns
    // how many records it read, which must equal expected, and rewrite serialises the loaded
    // records into a fresh buffer that must equal the built bytes. An exception from the game's
    // loader is reported with its message instead of escaping.
    auto run = [&](const std::string& path, std::size_t expected, auto init, auto rewrite) {
        auto it = files.find(path);
        if (it == files.end()) {
            problems.push_back(path + ": not built");
            return;
        }
        platform::ByteArray bytes(it->second.bytes());
        try {
            const std::size_t count = init(bytes);
            if (count != expected) {
                problems.push_back(path + ": reads back " + std::to_string(count) + " records, not " +
                                   std::to_string(expected));
            }
            platform::ByteArray again;
            rewrite(again);
            if (again.bytes() != it->second.bytes()) {
                problems.push_back(path + ": reading and writing it again changes the bytes");
            }
        } catch (const std::exception& e) {
            problems.push_back(path + ": the game refuses it: " + e.what());
        }
    };
    // A table the game reads whole: T::init fills T::list, and each record writes itself.
    auto table = [&](const std::string& path, std::size_t expected, auto type) {
        using T = typename decltype(type)::type;
        run(
            path, expected,
            [](platform::ByteArray& b) {
                T::init(b);
                return T::list.size();
            },
            [](platform::ByteArray& out) {
                for (const auto& r : T::list) {
                    r->write(out);
                }
            });
    };
    table("data/skills", tables.skills.size(), std::type_identity<skill::Skill>{});
    table("data/spells", tables.spells.size(), std::type_identity<skill::Spell>{});
    table("data/items", tables.items.size(), std::type_identity<Item>{});
    table("data/equipment", tables.equipment.size(), std::type_identity<Equipment>{});
    table("data/books", tables.books.size(), std::type_identity<Book>{});
    table("data/followers", tables.followers.size(), std::type_identity<FollowerType>{});
    run(
        "data/tiles", tables.tiles.size(),
        [](platform::ByteArray& b) {
            world::Tile::init(b);
            return world::Tile::list.size() - 2;  // the two torches are added by the loader
        },
        [](platform::ByteArray& out) {
            // Writes all but the last two records, the torches, matching the count returned above.
            for (std::size_t i = 0; i + 2 < world::Tile::list.size(); ++i) {
                world::Tile::list[i]->write(out);
            }
        });
    return problems;
}

}  // namespace ysmar::tables
