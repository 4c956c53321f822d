#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "platform/ByteArray.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "world/Tile.h"

namespace ysmar::tables {

// The game's data tables as authored in content/tables/*.jsonc, parsed into the game's own
// record classes so that the binary files are written by the records' own `write`.
//
// Each source file is a JSON array (comments allowed) of one object per record, in id order.
// Parsing never stops at the first fault: every problem is collected in `errors` with the file
// and record it belongs to, and a faulty field is left at its default.
class ContentTables {
public:
    // The source file of each table, in the order they are parsed (skills first: species and
    // books name their skills).
    static const std::vector<std::string>& fileNames();

    std::vector<std::shared_ptr<skill::Skill>> skills;
    std::vector<std::shared_ptr<skill::Spell>> spells;
    std::vector<std::shared_ptr<FollowerType>> followers;
    std::vector<std::shared_ptr<Item>> items;
    std::vector<std::shared_ptr<Equipment>> equipment;
    std::vector<std::shared_ptr<Book>> books;
    std::vector<std::shared_ptr<world::Tile>> tiles;
    // Where each record's picture comes from, by table name ("skills", "followers", ...) and id;
    // an empty text where a record names none.
    std::map<std::string, std::vector<std::string>> pictures;
    // The role of each tile (what the generators put there), by id.
    std::vector<std::string> tileRoles;
    std::vector<std::string> errors;

    // Reads every table from a folder (content/tables). A missing or unreadable file is an error.
    static ContentTables load(const std::filesystem::path& folder);
    // Parses the tables from their texts, keyed by file name ("skills.jsonc", ...).
    static ContentTables parse(const std::map<std::string, std::string>& texts);

    // The binary files, keyed by their path under the content folder ("data/skills", ...).
    std::map<std::string, platform::ByteArray> build() const;
};

// Names used in the sources.
namespace names {
// Element types by number; "own" and "weapon" stand for -1 and -2 in a skill's type.
const std::vector<std::string>& elements();
// Target kinds of spells and items, INSTANT (0) to ENEMIES (10).
const std::vector<std::string>& targets();
// Tile placements by number (only the kinds the catalogue knows have names).
std::string placement(int value);
}  // namespace names

}  // namespace ysmar::tables
