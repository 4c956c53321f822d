/*
 * Writes the game in play to bytes and reads it back in two steps. parse fills a SaveRecord from
 * bytes; local helpers resolve followers of custom species against the record's own species list
 * and read fixed-length count tables. commit then moves everything into Main, FollowerType and the
 * map. Map data goes through a replaceable MapHooks set held in this file. Its defaults write no
 * locations, refuse every location on read and keep the progress in a file-local int. write emits
 * the fields in the order parse reads them.
 */
#include "shell/SaveRecord.h"

#include "map/MapRenderer.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/InvalidRecord.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "shell/Main.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ysmar {

namespace {

// The progress of a game without a map subsystem.
int kept_progress = 0;

// With these defaults, write emits a single zero byte as the location count, which parse reads
// back as no locations.
SaveRecord::MapHooks defaultHooks() {
    SaveRecord::MapHooks h;
    h.writeLocations = [](platform::ByteArray& bytes) { bytes.writeByte(0); };
    h.readLocation = nullptr;
    h.resetAll = [](int) { kept_progress = 0; };
    h.getProgress = [] { return kept_progress; };
    h.setProgress = [](int p) { kept_progress = p; };
    return h;
}

SaveRecord::MapHooks hooks = defaultHooks();

// Follower::oldVer is set only while a record of the older format is read.
class OldVersionScope {
public:
    // The destructor clears the flag on every way out of parse, including a throw.
    explicit OldVersionScope(bool old) { Follower::oldVer = old; }
    ~OldVersionScope() { Follower::oldVer = false; }
    OldVersionScope(const OldVersionScope&) = delete;
    OldVersionScope& operator=(const OldVersionScope&) = delete;
};

// A follower whose species may be one of the record's own custom species, which are not in
// the species table until the record is committed.
std::shared_ptr<Follower> readFollower(platform::ByteArray& bytes, const std::shared_ptr<Ysmar>& owner,
                                       const std::vector<std::shared_ptr<FollowerType>>& species, int base) {
    // Reads ahead to the species id that follows the follower's string, then rewinds so that
    // Follower::read sees the whole record.
    const std::size_t at = bytes.position();
    bytes.readUTF();
    const int id = bytes.readShort();
    bytes.setPosition(at);
    std::shared_ptr<FollowerType> type;
    // Ids below base are built-in species and leave type null. With base 40, id 42 picks
    // species[2].
    if (id >= base) {
        const auto index = static_cast<std::size_t>(id - base);
        if (index >= species.size()) {
            throw InvalidRecord("species id " + std::to_string(id) +
                                " is not among the saved game's species");
        }
        type = species[index];
    }
    return Follower::read(bytes, owner, type);
}

void readFollowers(platform::ByteArray& bytes, int count, SaveRecord& r, SaveRecord::FollowerList& into,
                   int base) {
    for (int i = 0; i < count; ++i) {
        auto f = readFollower(bytes, r.player, r.species, base);
        // countOwned updates r.known and r.own rather than Main's tables, so the running game is
        // untouched until commit.
        Main::countOwned(*f, r.known, r.own);
        into.push_back(std::move(f));
    }
}

std::vector<int> readCounts(platform::ByteArray& bytes, std::size_t n) {
    std::vector<int> counts;
    counts.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Reads exactly n counts, n being the current table size, so reading and writing stay in
        // step.
        counts.push_back(bytes.readByte());
    }
    return counts;
}

// Writes exactly n bytes: missing entries as 0 and extra entries dropped, so that parse, which
// reads by the same table sizes, lines up.
void writeCounts(platform::ByteArray& bytes, const std::vector<int>& counts, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // A count is one signed byte: more than 127 would read back negative.
        bytes.writeByte(i < counts.size() ? std::clamp(counts[i], -128, 127) : 0);
    }
}

}  // namespace

SaveRecord::MapHooks& SaveRecord::mapHooks() {
    return hooks;
}

void SaveRecord::resetMapHooks() {
    hooks = defaultHooks();
    kept_progress = 0;
}

SaveRecord SaveRecord::parse(platform::ByteArray& bytes) {
    SaveRecord r;
    r.version = bytes.readShort();
    // A version below Main::VERSION sets Follower::oldVer for the rest of parse through the scope
    // below.
    if (r.version != Main::VERSION && r.version != 12) {
        throw InvalidRecord("saved game of version " + std::to_string(r.version) + " cannot be read");
    }
    OldVersionScope old(r.version < Main::VERSION);
    r.mapX = bytes.readFloat();
    r.mapY = bytes.readFloat();
    r.player = Ysmar::read(bytes);
    r.gold = bytes.readInt();
    r.loadTime = bytes.readFloat();

    // Custom species are numbered from base, the smaller of the table size and TOTAL. Custom
    // species still in the table from another game therefore do not shift the numbering.
    const int base = static_cast<int>(std::min<std::size_t>(FollowerType::list.size(), FollowerType::TOTAL));
    const int n = bytes.readShort();
    for (int i = 0; i < n; ++i) {
        // Each species gets the id base + i, in the order write emits the table entries past
        // TOTAL.
        r.species.push_back(FollowerType::read(bytes, base + i));
    }
    readFollowers(bytes, bytes.readByte(), r, r.team, base);
    readFollowers(bytes, bytes.readByte(), r, r.reserves, base);
    readFollowers(bytes, bytes.readShort(), r, r.roster, base);

    r.items = readCounts(bytes, Item::list.size());
    r.equipment = readCounts(bytes, Equipment::list.size());
    r.books = readCounts(bytes, Book::list.size());
    const int m = bytes.readShort();
    for (int i = 0; i < m; ++i) {
        // The bestiary's length comes from the record, not from a table, and it fills r.known.
        Main::raiseKnown(r.known, i, bytes.readByte());
    }

    const int k = bytes.readUnsignedByte();
    for (int i = 0; i < k; ++i) {
        const int index = bytes.readUnsignedByte();
        // With no readLocation, any listed location fails the whole parse before its record is
        // read.
        if (!hooks.readLocation) {
            throw InvalidRecord("point " + std::to_string(index) + " is not a map location");
        }
        // readLocation returns a function; nothing on the map changes until commit calls it.
        r.locations.push_back(hooks.readLocation(bytes, index, r.version));
    }
    r.progress = bytes.readInt();
    return r;
}

std::size_t SaveRecord::write(platform::ByteArray& bytes) {
    if (!Main::player) {
        throw std::logic_error("there is no game to save");
    }
    // Room for the whole record at once (a late game is about a hundred kilobytes), so the
    // buffer is not copied over and over while it grows.
    const auto& list = FollowerType::list;
    // The custom species are the table entries past TOTAL. They are written first so that parse
    // can resolve followers against them.
    const std::size_t custom = list.size() > FollowerType::TOTAL ? list.size() - FollowerType::TOTAL : 0;
    const std::size_t followers =
        Main::player_team.size() + Main::player_reserves.size() + Main::player_list.size();
    // As a worked case, 2 custom species and 10 followers add 320 and 640 bytes to the 256-byte
    // base, plus one byte per table entry.
    bytes.bytes().reserve(bytes.position() + 256 + custom * 160 + followers * 64 + Item::list.size() +
                          Equipment::list.size() + Book::list.size() + Main::known_follower.size());
    bytes.writeShort(Main::VERSION);
    bytes.writeFloat(static_cast<float>(map::MapRenderer::mapX));
    bytes.writeFloat(static_cast<float>(map::MapRenderer::mapY));
    Main::player->write(bytes);
    bytes.writeInt(Main::gold);
    bytes.writeFloat(static_cast<float>(Main::getPlayTime()));

    bytes.writeShort(static_cast<int>(custom));
    for (std::size_t i = 0; i < custom; ++i) {
        list[FollowerType::TOTAL + i]->write(bytes);
    }
    bytes.writeByte(static_cast<int>(Main::player_team.size()));
    for (const auto& f : Main::player_team) {
        f->write(bytes);
    }
    // The returned position is taken after the team and before the reserves count.
    const std::size_t header = bytes.position();
    bytes.writeByte(static_cast<int>(Main::player_reserves.size()));
    for (const auto& f : Main::player_reserves) {
        f->write(bytes);
    }
    bytes.writeShort(static_cast<int>(Main::player_list.size()));
    for (const auto& f : Main::player_list) {
        f->write(bytes);
    }
    writeCounts(bytes, Main::item_list, Item::list.size());
    writeCounts(bytes, Main::equipment_list, Equipment::list.size());
    writeCounts(bytes, Main::book_list, Book::list.size());
    bytes.writeShort(static_cast<int>(Main::known_follower.size()));
    for (int level : Main::known_follower) {
        bytes.writeByte(level);
    }
    // The default hook writes a zero count, which matches what parse accepts when no map is
    // installed.
    hooks.writeLocations(bytes);
    bytes.writeInt(hooks.getProgress());
    return header;
}

void SaveRecord::commit() {
    // The record's species are appended after FollowerType::reset, in the order parse numbered
    // them.
    FollowerType::reset();
    for (auto& t : species) {
        FollowerType::list.push_back(t);
    }
    map::MapRenderer::mapX = mapX;
    map::MapRenderer::mapY = mapY;
    Main::player = player;
    Main::gold = gold;
    Main::loadTime = loadTime;
    Main::item_list = std::move(items);
    Main::equipment_list = std::move(equipment);
    Main::book_list = std::move(books);
    Main::known_follower = std::move(known);
    Main::own_follower = std::move(own);
    Main::player_team = std::move(team);
    Main::player_reserves = std::move(reserves);
    Main::player_list = std::move(roster);
    // resetAll runs before the location functions so they apply on top of a freshly reset map, and
    // the progress is set last.
    hooks.resetAll(player->alignment);
    for (auto& place : locations) {
        place();
    }
    hooks.setProgress(progress);
}

}  // namespace ysmar
