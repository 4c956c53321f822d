#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/CustomFollower.h"
#include "platform/BitmapData.h"
#include "platform/ByteArray.h"
#include "platform/Graphics.h"

namespace ysmar {

class Follower;
class Ysmar;

// A follower species: built-in ones from "data/followers", user-designed (custom) ones
// appended behind them. Also holds the formulas of stats, levels and balance.
class FollowerType {
public:
    static constexpr int EVIL = 0;
    static constexpr int NEUTRAL = 1;
    static constexpr int GOOD = 2;
    static const std::array<std::string, 3> alignment_names;
    static constexpr int MARTIAL = 0;
    static constexpr int ARCANE = 1;
    static constexpr int DIVINE = 2;
    static const std::array<std::string, 3> power_names;
    static constexpr int EXTRA_DEF = 3;
    static constexpr int MAX_LEVEL = 39;
    static constexpr double EXP_GROWTH = 1.4;
    static constexpr int COUNT = 128;
    static constexpr int SHEEP = 128;
    static constexpr int WALL = 129;
    static constexpr int GOLEM = 130;
    // Number of built-in species; the first custom species id.
    static constexpr int TOTAL = 131;
    // Exponent of the stat term of the balance formula.
    static constexpr double DIFFICULTY_EXPONENT = 1.5384615384615383;

    std::string name;
    std::string desc;
    int id = 0;
    std::vector<int> types;  // two entries; the second is -1 for a single-typed species
    int alignment = 0;
    int power = 0;
    std::vector<int> skills;  // four skill ids
    int difficulty = 0;
    int rareness = 0;
    int hp = 0;
    int mp = 0;
    int skl = 0;
    int def = 0;
    bool warrior = false;
    std::shared_ptr<CustomFollower> image;  // null for built-in species

    // A follower's full stats from its level and its permanent additions.
    double getMaxHP(const Follower& f) const;
    int getMaxMP(const Follower& f) const;
    double getSKL(const Follower& f) const;
    double getDEF(const Follower& f) const;
    // Total experience at which level + 1 begins for a follower of this god (null = neutral).
    int experienceToNextLevel(int level, const Ysmar* owner) const;
    // Level of an experience total, 0 .. MAX_LEVEL.
    int levelFromExperience(int exp, const Ysmar* owner) const;
    // The balance formula for custom species. Skill ids outside the table throw InvalidRecord;
    // a negative base stat (no real power) gives -1, which no check accepts.
    int computeDifficulty() const;
    // Whether a custom species passes the balance check as it stands.
    bool isBalanced() const;

    // The six ratios of the species' stat chart, each at most 1 (speed also at least 0); the
    // drawing lays them out as a hexagon.
    struct StatRatios {
        double offense = 0, defense = 0, magic = 0, support = 0, range = 0, speed = 0;
    };
    StatRatios statChartRatios() const;

    // First core-sheet tile of the built-in species pictures (tile id + 48 for each species).
    static constexpr int PICTURE_ST = 48;
    // Appends the species picture to a core-sheet draw list of (x, y, tile) triples: one
    // tile for a built-in species, the appearance's layers for a custom one.
    std::vector<double>& draw(double x, double y, std::vector<double>& list) const;
    // The same into a new list.
    std::vector<double> draw(double x, double y) const;
    // Draws the picture mirrored left to right at (x, y) into the graphics.
    void drawRev(platform::Graphics& graphics, double x, double y) const;
    // Size of the stat chart bitmap.
    static constexpr int CHART_WIDTH = 100;
    static constexpr int CHART_HEIGHT = 80;
    // The six-axis stat chart of the species compendium. A chart already cached under this id
    // is returned as it is unless `bypass` is set; a newly drawn one is cached unless `bypass`.
    std::shared_ptr<platform::BitmapData> createStatChart(bool bypass = false) const;
    // Drops this id's cached chart (the next species with this id may be another one).
    void clearStatChart() const;
    // Stat charts by species id.
    static inline std::map<int, std::shared_ptr<platform::BitmapData>> stat_cache;

    void write(platform::ByteArray& bytes) const;
    bool equals(const FollowerType& other) const;
    std::string toString() const;

    // 1.5 for opposite alignments (they differ by 2), else 1.
    static double expMod(int a, int b);
    // Reads one record and gives it `id`; from TOTAL on also the appearance, then the custom
    // species check. Ids outside the skill table, element types, alignments and powers
    // outside their lists are rejected with InvalidRecord.
    static std::shared_ptr<FollowerType> read(platform::ByteArray& bytes, int id);
    // Steps over one record of that id's layout without judging what it names (a record that
    // read rejected, from its start); false when the bytes end first.
    static bool skip(platform::ByteArray& bytes, int id);

    static inline std::vector<std::shared_ptr<FollowerType>> list;
    // Replaces the catalogue by every record of the bytes ("data/followers").
    static void init(platform::ByteArray& bytes);
    // Loads the catalogue from the asset "data/followers" (called once at start-up).
    static void init();
    static bool valid(int id) { return id >= 0 && static_cast<std::size_t>(id) < list.size(); }
    // The species with this id; throws InvalidRecord when there is none.
    static const std::shared_ptr<FollowerType>& get(int id);
    // Removes the custom species (everything from TOTAL on) and their cached charts.
    static void reset();
    // As reset, returning the removed species, last first.
    static std::vector<std::shared_ptr<FollowerType>> resetStore();
    // reset, then appends the stored species back in their earlier order; empties `stored`.
    static void restore(std::vector<std::shared_ptr<FollowerType>>& stored);

    // The species designer's clash test of a new species `a` against `b`: a message, or none.
    static std::optional<std::string> _checkDuplicate(const FollowerType& a, const FollowerType& b);
    // Tests against every species of `list`, then against the species of the custom species
    // file (`added`), and returns the first message.
    static std::optional<std::string> checkDuplicate(
        const FollowerType& type, const std::vector<std::shared_ptr<FollowerType>>& added = {});
};

}  // namespace ysmar
