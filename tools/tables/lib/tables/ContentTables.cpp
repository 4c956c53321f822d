/*
 * Turns the game's table sources into the game's record objects and then into binary files,
 * collecting every fault instead of stopping at the first. Each source is JSON with comments that
 * holds one array of record objects. load reads the files from a folder and hands their texts to
 * parse. parse runs eachRecord over each file in a fixed order, and every record's fields are read
 * through a Fields reader that notes missing, mistyped, out-of-range and unknown fields against
 * the file and record. Skills are read first so that followers and books can name them, and spells
 * may name only earlier spells as parents. build then serialises each table with the records' own
 * write.
 */
#include "tables/ContentTables.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "model/EType.h"

namespace ysmar::tables {

using nlohmann::json;

namespace names {

// Copies EType::type_names once; a name's index in this list is the element type number that
// choice returns.
const std::vector<std::string>& elements() {
    static const std::vector<std::string> list(EType::type_names.begin(), EType::type_names.end());
    return list;
}

const std::vector<std::string>& targets() {
    // The position of each name is its target number, so the order here is the encoding and must
    // not change.
    static const std::vector<std::string> list = {"INSTANT",     "ALLY",    "ALLYENEMY", "ALLYDEAD",
                                                  "ALLYARCANE",  "ALLYANY", "ALLIES",    "ENEMY",
                                                  "ENEMYHIDDEN", "CHAIN",   "ENEMIES"};
    return list;
}

namespace {

// One named placement kind, covering `parts` consecutive values starting at `value`; the values
// after the first are written "NAME+k".
struct PlacementName {
    const char* name;
    int value;
    int parts;
};

const std::vector<PlacementName>& placements() {
    static const std::vector<PlacementName> list = {
        {"NORMAL", world::Tile::NORMAL, 1},
        {"AUTOTILE", world::Tile::AUTOTILE, 1},
        {"AUTOTILE_OBJECTS", world::Tile::AUTOTILE_OBJECTS, 1},
        {"AUTOTILE_ANIM", world::Tile::AUTOTILE_ANIM, 1},
        {"AUTOTILE_ANIM_OBJECTS", world::Tile::AUTOTILE_ANIM_OBJECTS, 1},
        {"AUTOTILE_AUTO", world::Tile::AUTOTILE_AUTO, 1},
        {"VERT", world::Tile::VERT, 2},
        {"HORIZ", world::Tile::HORIZ, 2},
        {"SQUARE", world::Tile::SQUARE, 4},
        {"HRECT", world::Tile::HRECT, 6},
        {"VRECT", world::Tile::VRECT, 6},
        {"BIG_SQUARE", world::Tile::BIG_SQUARE, 9},
        {"BIG_AUTO", world::Tile::BIG_AUTO, 12},
        {"REPLACE", world::Tile::REPLACE, 1},
        {"GLOW", world::Tile::GLOW, 1},
    };
    return list;
}

}  // namespace

// Returns the name of the first entry whose range holds the value. For example, SQUARE + 2 lies
// within SQUARE's 4 parts and gives "SQUARE+2", while a value no entry covers gives "#" followed
// by the number.
std::string placement(int value) {
    for (const auto& p : placements()) {
        if (value >= p.value && value < p.value + p.parts) {
            return value == p.value ? std::string(p.name)
                                    : std::string(p.name) + "+" + std::to_string(value - p.value);
        }
    }
    return "#" + std::to_string(value);
}

// "NAME" or "NAME+k" to its number, or -1.
int placementValue(const std::string& text) {
    std::string base = text;
    int part = 0;
    if (auto plus = text.find('+'); plus != std::string::npos) {
        base = text.substr(0, plus);
        try {
            std::size_t used = 0;
            part = std::stoi(text.substr(plus + 1), &used);
            // stoi stops at the first non-digit, so "VERT+1x" would read as 1 without this check
            // that the whole suffix was consumed.
            if (used != text.size() - plus - 1) {
                return -1;
            }
        } catch (const std::exception&) {
            return -1;
        }
    }
    for (const auto& p : placements()) {
        if (base == p.name && part >= 0 && part < p.parts) {
            return p.value + part;
        }
    }
    return -1;
}

}  // namespace names

namespace {

// Reads the fields of one record object, noting every fault with the file and the record.
class Fields {
public:
    // Keeps references to the record and to the error list, so both must outlive the reader.
    Fields(const json& object, std::string where, std::vector<std::string>& errors)
        : object_(object), where_(std::move(where)), errors_(errors) {}

    // Any key that no accessor asked for is reported when the reader is destroyed, so every field
    // must be read before then. A record that is not an object gets no such report.
    ~Fields() {
        if (!object_.is_object()) {
            return;
        }
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (!used_.contains(it.key())) {
                fail("has an unknown field \"" + it.key() + "\"");
            }
        }
    }

    // where_ already ends in ":", which gives messages such as "items.jsonc record 2 (X): lacks
    // the field ...".
    void fail(const std::string& what) { errors_.push_back(where_ + " " + what); }
    const std::string& where() const { return where_; }

    // Only looks; unlike field, it does not mark the key as used.
    bool has(const std::string& key) const { return object_.is_object() && object_.contains(key); }

    // Marks the key as used even when it is absent, so an optional field that is missing is never
    // reported as unknown. A missing required key is noted; when the record is not an object, null
    // comes back without a note.
    const json* field(const std::string& key, bool required = true) {
        used_.insert(key);
        if (!object_.is_object()) {
            return nullptr;
        }
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) {
                fail("lacks the field \"" + key + "\"");
            }
            return nullptr;
        }
        return &*it;
    }

    // Reads the value as long long so that out-of-range numbers are checked before narrowing. For
    // example, 300 against a maximum of 127 is noted and gives 0, and 3.5 fails the whole-number
    // test and also gives 0.
    int integer(const std::string& key, int min, int max) {
        const json* v = typed(key, "a whole number", [](const json& j) { return j.is_number_integer(); });
        if (!v) {
            return 0;
        }
        const auto n = v->get<long long>();
        if (n < min || n > max) {
            fail("has \"" + key + "\" " + std::to_string(n) + " outside " + std::to_string(min) + " to " +
                 std::to_string(max));
            return 0;
        }
        return static_cast<int>(n);
    }

    // Accepts both integers and fractions; a missing or wrong value gives 0.
    double number(const std::string& key) {
        const json* v = typed(key, "a number", [](const json& j) { return j.is_number(); });
        return v ? v->get<double>() : 0;
    }

    bool boolean(const std::string& key) {
        const json* v = typed(key, "true or false", [](const json& j) { return j.is_boolean(); });
        return v ? v->get<bool>() : false;
    }

    // With required false, an absent field gives an empty text with no note.
    std::string text(const std::string& key, bool required = true) {
        const auto isText = [](const json& j) { return j.is_string(); };
        const json* v = typed(key, "a text", isText, required);
        return v ? v->get<std::string>() : std::string();
    }

    // A name from a list, as its index (plus `base`); `extra` are further names with values.
    int choice(const std::string& key, const std::vector<std::string>& list, int base = 0,
               const std::vector<std::pair<std::string, int>>& extra = {}) {
        // A missing field is noted by field and gives `base`, the same value as the first name in
        // the list.
        const json* v = field(key);
        if (!v) {
            return base;
        }
        return choiceOf(*v, key, list, base, extra);
    }

    // Checks the list before `extra`. For example, a skill type "weapon" is not an element name
    // and resolves through the extra pairs to -2. Every failure returns `base`.
    int choiceOf(const json& v, const std::string& key, const std::vector<std::string>& list, int base = 0,
                 const std::vector<std::pair<std::string, int>>& extra = {}) {
        if (!v.is_string()) {
            fail("has \"" + key + "\" that is not a name");
            return base;
        }
        const auto name = v.get<std::string>();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == name) {
                return base + static_cast<int>(i);
            }
        }
        for (const auto& [n, value] : extra) {
            if (n == name) {
                return value;
            }
        }
        fail("has \"" + key + "\" \"" + name + "\", which is not a known name");
        return base;
    }

private:
    // The field when it is there and of the kind `is` accepts; else null, the fault noted
    // ("has "key" that is not <kind>") when the field is there.
    template <class Is>
    const json* typed(const std::string& key, const char* kind, Is is, bool required = true) {
        // Passes `required` through, so an absent optional field gives null with no note.
        const json* v = field(key, required);
        if (v && !is(*v)) {
            fail("has \"" + key + "\" that is not " + kind);
            return nullptr;
        }
        return v;
    }

    const json& object_;
    std::string where_;
    std::vector<std::string>& errors_;
    // Every key asked for through field, present or not, which the destructor checks against the
    // record.
    std::set<std::string> used_;
};

// In each of these lists the index is the number stored, so the order is part of the encoding.
const std::vector<std::string> ALIGNMENTS = {"Evil", "Neutral", "Good"};
const std::vector<std::string> POWERS = {"Martial", "Arcane", "Divine"};
const std::vector<std::string> WEAPONS = {"none", "melee", "ranged"};
const std::vector<std::pair<std::string, int>> WEAPON_EXTRA = {{"inherit", skill::Skill::INHERIT},
                                                               {"equip", skill::Skill::EQUIP}};
// Values below zero mark skill types that are not elements.
const std::vector<std::pair<std::string, int>> SKILL_TYPE_EXTRA = {{"own", -1}, {"weapon", -2}};

// Parses one file's text into its array of records; null on a syntax error.
const json* parseArray(const std::string& file, const std::map<std::string, std::string>& texts,
                       json& storage, std::vector<std::string>& errors) {
    // The "missing" wording is matched and replaced by load, so the two must stay in step.
    auto it = texts.find(file);
    if (it == texts.end()) {
        errors.push_back(file + ": missing");
        return nullptr;
    }
    try {
        // The third argument keeps exceptions on, so syntax errors reach the catch; the fourth
        // lets the parser skip comments.
        storage = json::parse(it->second, nullptr, true, true);
    } catch (const json::parse_error& e) {
        errors.push_back(file + ": " + e.what());
        return nullptr;
    }
    if (!storage.is_array()) {
        errors.push_back(file + ": the file must hold one array of records");
        return nullptr;
    }
    return &storage;
}

// Gives, for example, "spells.jsonc record 3 (X):". A string name is preferred over a role, which
// is what tile records carry.
std::string recordWhere(const std::string& file, std::size_t index, const json& record) {
    std::string where = file + " record " + std::to_string(index);
    if (record.is_object() && record.contains("name") && record["name"].is_string()) {
        where += " (" + record["name"].get<std::string>() + ")";
    } else if (record.is_object() && record.contains("role") && record["role"].is_string()) {
        where += " (" + record["role"].get<std::string>() + ")";
    }
    return where + ":";
}

// Every record states its id, so that a reader of the file or of a diff sees which entry it is.
void checkId(Fields& f, std::size_t index) {
    // The id is required and must equal the record's position. A record at position 4 saying "id":
    // 5 is noted, and the id stored is still the position. A non-integer id gives 0 here, so it
    // can also trigger the mismatch note.
    const int id = f.integer("id", 0, 100000);
    if (f.has("id") && static_cast<std::size_t>(id) != index) {
        f.fail("says id " + std::to_string(id) + " but stands at position " + std::to_string(index));
    }
}

// Parses one file and hands each record, in order, to `read` with its fields and its id
// (its position); the record's unknown fields are reported once `read` is done with it.
template <class Read>
void eachRecord(const std::string& file, const std::map<std::string, std::string>& texts,
                std::vector<std::string>& errors, Read read) {
    // doc owns the parsed array and must live through the loop, because each Fields reader refers
    // into it.
    json doc;
    const json* a = parseArray(file, texts, doc, errors);
    if (!a) {
        return;
    }
    for (std::size_t i = 0; i < a->size(); ++i) {
        const json& r = (*a)[i];
        // f is destroyed at the end of each pass, after read returns, which is when the record's
        // unknown fields are reported.
        Fields f(r, recordWhere(file, i, r), errors);
        checkId(f, i);
        read(f, static_cast<int>(i));
    }
}

// A record of a table whose entries have an id, a name and a description, read in that order.
template <class T>
std::shared_ptr<T> describedRecord(Fields& f, int id) {
    // Both name and desc are required texts; when one is absent it becomes empty and the fault is
    // noted.
    auto r = std::make_shared<T>();
    r->id = id;
    r->name = f.text("name");
    r->desc = f.text("desc");
    return r;
}

// Bounds of signed 8-bit and 16-bit values, used as field ranges.
constexpr int I8_MIN = -128, I8_MAX = 127, I16_MIN = -32768, I16_MAX = 32767;

}  // namespace

const std::vector<std::string>& ContentTables::fileNames() {
    // The files load reads, in the same order as parse handles them.
    static const std::vector<std::string> list = {"skills.jsonc",    "spells.jsonc",    "items.jsonc",
                                                  "equipment.jsonc", "followers.jsonc", "books.jsonc",
                                                  "tiles.jsonc"};
    return list;
}

ContentTables ContentTables::load(const std::filesystem::path& folder) {
    std::map<std::string, std::string> texts;
    std::vector<std::string> missing;
    for (const auto& name : fileNames()) {
        // Binary mode keeps the text byte for byte.
        std::ifstream in(folder / name, std::ios::binary);
        // An unreadable file is skipped here; parse then reports it as missing, and the loop below
        // rewrites that message.
        if (!in) {
            missing.push_back(name + ": cannot be read from " + (folder / name).string());
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        texts[name] = text.str();
    }
    ContentTables tables = parse(texts);
    // parse reports each absent file as "missing"; say where it was looked for instead.
    for (auto& e : tables.errors) {
        for (const auto& m : missing) {
            // The part before ':' is the file name, so "books.jsonc: missing" is replaced by
            // "books.jsonc: cannot be read from <folder>/books.jsonc".
            if (e == m.substr(0, m.find(':')) + ": missing") {
                e = m;
            }
        }
    }
    return tables;
}

ContentTables ContentTables::parse(const std::map<std::string, std::string>& texts) {
    ContentTables t;
    auto& errors = t.errors;
    const auto& elements = names::elements();
    // Skill name to id, filled while reading skills and used by skillId for followers and books.
    std::map<std::string, int> skillIds;

    eachRecord("skills.jsonc", texts, errors, [&](Fields& f, int id) {
        auto s = describedRecord<skill::Skill>(f, id);
        // Gives an element index, -1 for "own" or -2 for "weapon"; a missing or unknown type gives
        // 0.
        s->type = f.choice("type", elements, 0, SKILL_TYPE_EXTRA);
        s->mana = f.integer("mana", 0, I8_MAX);
        s->value = f.integer("value", I8_MIN, I8_MAX);
        s->recharge = f.integer("recharge", 0, I8_MAX);
        s->weapon = f.choice("weapon", WEAPONS, 0, WEAPON_EXTRA);
        s->offense = f.integer("offense", I8_MIN, I8_MAX);
        s->defense = f.integer("defense", I8_MIN, I8_MAX);
        s->support = f.integer("support", I8_MIN, I8_MAX);
        s->range = f.integer("range", I8_MIN, I8_MAX);
        t.pictures["skills"].push_back(f.text("picture"));
        // emplace keeps the first id for a name, so a later duplicate is noted and cannot change
        // the lookup.
        if (!skillIds.emplace(s->name, s->id).second) {
            f.fail("repeats the skill name \"" + s->name + "\"; species and books name skills by name");
        }
        t.skills.push_back(s);
    });
    // Any fault yields 0, which is also the id of the first skill.
    auto skillId = [&](Fields& f, const json& v, const std::string& key) {
        if (!v.is_string()) {
            f.fail("names a skill in \"" + key + "\" that is not a text");
            return 0;
        }
        auto it = skillIds.find(v.get<std::string>());
        if (it == skillIds.end()) {
            f.fail("names the unknown skill \"" + v.get<std::string>() + "\"");
            return 0;
        }
        return it->second;
    };

    std::map<std::string, int> spellIds;
    eachRecord("spells.jsonc", texts, errors, [&](Fields& f, int id) {
        auto s = describedRecord<skill::Spell>(f, id);
        s->type = f.choice("type", elements);
        s->image = f.integer("image", I16_MIN, I16_MAX);
        s->mana = f.integer("mana", 0, I8_MAX);
        s->recharge = f.integer("recharge", 0, I8_MAX);
        // The parent field is required. null means no parent (0), and a name must already be in
        // spellIds, that is, belong to an earlier record.
        if (const json* p = f.field("parent")) {
            if (p->is_null()) {
                s->parent = 0;
            } else if (!p->is_string() || !spellIds.contains(p->get<std::string>())) {
                f.fail("has a parent that is not the name of an earlier spell");
            } else {
                // spellIds maps names to ids and spell 0 is the first record, so naming it as a
                // parent is caught here.
                s->parent = spellIds[p->get<std::string>()];
                if (s->parent == 0) {
                    f.fail("names spell 0 as its parent, which the record cannot hold (0 means none)");
                }
            }
        }
        s->p_level = f.integer("parentLevel", 0, 7);
        s->target = f.choice("target", names::targets());
        s->max_level = f.integer("maxLevel", 0, I8_MAX);
        t.pictures["spells"].push_back(f.text("picture", false));
        // Added only after the parent check, so a spell cannot name itself; a repeated name keeps
        // the first id without a note.
        spellIds.emplace(s->name, s->id);
        // The derived value, as the game computes it while reading.
        int v = 2;
        for (int p = s->parent; p != 0 && p < static_cast<int>(t.spells.size()); p = t.spells[p]->parent) {
            v *= 2;
        }
        s->value = v;
        t.spells.push_back(s);
    });

    eachRecord("items.jsonc", texts, errors, [&](Fields& f, int id) {
        auto it = describedRecord<Item>(f, id);
        it->target = f.choice("target", names::targets());
        it->cost = f.integer("cost", 0, I16_MAX);
        t.pictures["items"].push_back(f.text("picture"));
        t.items.push_back(it);
    });

    eachRecord("equipment.jsonc", texts, errors, [&](Fields& f, int id) {
        auto e = describedRecord<Equipment>(f, id);
        // "melee" gives 0 and "ranged" gives 1; a missing or unknown kind falls back to 0, that
        // is, melee.
        e->ranged = f.choice("kind", {"melee", "ranged"}) == 1;
        e->type = f.choice("type", elements);
        e->range = f.integer("range", I8_MIN, I8_MAX);
        e->recharge = f.integer("recharge", I8_MIN, I8_MAX);
        e->stun = f.integer("stun", I8_MIN, I8_MAX);
        // The record keeps single precision; hold the value the game will read back.
        e->damage = static_cast<double>(static_cast<float>(f.number("damage")));
        e->projectile = f.integer("projectile", I8_MIN, I8_MAX);
        e->cost = f.integer("cost", 0, I16_MAX);
        t.pictures["equipment"].push_back(f.text("picture"));
        t.equipment.push_back(e);
    });

    eachRecord("followers.jsonc", texts, errors, [&](Fields& f, int id) {
        auto s = describedRecord<FollowerType>(f, id);
        // With only one type given, the second stays at -1.
        s->types = {0, -1};
        if (const json* ts = f.field("types")) {
            if (!ts->is_array() || ts->empty() || ts->size() > 2) {
                f.fail("must have one or two element types");
            } else {
                for (std::size_t k = 0; k < ts->size(); ++k) {
                    // Each entry is resolved through the same element list, and faults are
                    // reported under the key "types".
                    s->types[k] = f.choiceOf((*ts)[k], "types", elements);
                }
            }
        }
        s->alignment = f.choice("alignment", ALIGNMENTS);
        s->power = f.choice("power", POWERS);
        s->warrior = f.boolean("warrior");
        // Every skill slot starts at 0, so a faulty list leaves all four at 0.
        s->skills = {0, 0, 0, 0};
        if (const json* ks = f.field("skills")) {
            if (!ks->is_array() || ks->size() != 4) {
                f.fail("must have exactly four skills");
            } else {
                for (std::size_t k = 0; k < 4; ++k) {
                    s->skills[k] = skillId(f, (*ks)[k], "skills");
                }
            }
        }
        s->difficulty = f.integer("difficulty", I8_MIN, I8_MAX);
        s->rareness = f.integer("rareness", I8_MIN, I8_MAX);
        s->hp = f.integer("hp", I8_MIN, I8_MAX);
        s->mp = f.integer("mp", I8_MIN, I8_MAX);
        s->skl = f.integer("skl", I8_MIN, I8_MAX);
        s->def = f.integer("def", I8_MIN, I8_MAX);
        t.pictures["followers"].push_back(f.text("picture"));
        t.followers.push_back(s);
    });

    eachRecord("books.jsonc", texts, errors, [&](Fields& f, int id) {
        auto b = std::make_shared<Book>();
        b->id = id;
        b->name = f.text("name");
        if (const json* k = f.field("skill")) {
            b->skill = skillId(f, *k, "skill");
        }
        b->cost = f.integer("cost", 0, I16_MAX);
        // Bits 0 to N_TYPE-1 are element types, the next three are Martial, Arcane and Divine in
        // that order, and NON_WARRIOR_BIT marks non-warriors.
        unsigned mask = 0;
        if (const json* adm = f.field("admits")) {
            // A separate reader for the nested object, with its own where text; its unknown-field
            // check runs when it goes out of scope at the end of this block.
            Fields af(*adm, f.where() + " admits", errors);
            if (const json* ts = af.field("types")) {
                if (ts->is_string() && ts->get<std::string>() == "all") {
                    // (1 << N_TYPE) - 1 sets exactly the bits 0 to N_TYPE-1, one for each element
                    // type.
                    mask |= (1u << EType::N_TYPE) - 1u;
                } else if (ts->is_array()) {
                    for (const auto& e : *ts) {
                        mask |= 1u << af.choiceOf(e, "types", elements);
                    }
                } else {
                    af.fail("has \"types\" that is neither \"all\" nor a list of element types");
                }
            }
            if (const json* ps = af.field("powers")) {
                if (!ps->is_array()) {
                    af.fail("has \"powers\" that is not a list");
                } else {
                    for (const auto& p : *ps) {
                        // For example, "Divine" has index 2 and so sets bit N_TYPE + 2.
                        mask |= 1u << (EType::N_TYPE + af.choiceOf(p, "powers", POWERS));
                    }
                }
            }
            // boolean requires the field, so an admits object without "nonWarriors" is noted.
            if (af.boolean("nonWarriors")) {
                mask |= 1u << Book::NON_WARRIOR_BIT;
            }
        }
        b->types = static_cast<int>(mask);
        t.pictures["books"].push_back(f.text("picture"));
        t.books.push_back(b);
    });

    eachRecord("tiles.jsonc", texts, errors, [&](Fields& f, int id) {
        auto tile = std::make_shared<world::Tile>();
        tile->id = id;
        // Roles are kept beside the tiles rather than in them, indexed by the same id.
        t.tileRoles.push_back(f.text("role"));
        tile->layer = f.integer("layer", 0, 2);
        tile->blocking = f.boolean("blocking");
        const std::string placement = f.text("placement");
        // placementValue returns -1 for any unknown text; it is turned into 0 after the note
        // below.
        tile->placement = names::placementValue(placement);
        if (tile->placement < 0) {
            f.fail("has the unknown placement \"" + placement + "\"");
            tile->placement = 0;
        }
        // "of" is optional and names an earlier tile to be stored as a negative offset. For
        // example, tile 40 with "of": 35 stores -5; "of": 40 gives 0 and "of": 200 gives a
        // positive offset, and both are rejected.
        if (f.has("of")) {
            const int of = f.integer("of", 0, 100000);
            tile->offset = of - tile->id;
            if (tile->offset < I8_MIN || tile->offset >= 0) {
                f.fail("is a variant of tile " + std::to_string(of) +
                       ", which must stand before it and at most 128 places back");
                tile->offset = 0;
            }
        }
        t.pictures["tiles"].push_back(f.text("picture"));
        t.tiles.push_back(tile);
    });
    return t;
}

std::map<std::string, platform::ByteArray> ContentTables::build() const {
    std::map<std::string, platform::ByteArray> files;
    // Looking up files[path] creates the entry, so an empty table still yields an empty file.
    auto writeAll = [&](const std::string& path, const auto& records) {
        platform::ByteArray& bytes = files[path];
        for (const auto& r : records) {
            // Each record appends its own bytes, so the records follow one another in id order
            // within the file.
            r->write(bytes);
        }
    };
    // The keys are paths relative to the content folder.
    writeAll("data/skills", skills);
    writeAll("data/spells", spells);
    writeAll("data/followers", followers);
    writeAll("data/items", items);
    writeAll("data/equipment", equipment);
    writeAll("data/books", books);
    writeAll("data/tiles", tiles);
    return files;
}

}  // namespace ysmar::tables
