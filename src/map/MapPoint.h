#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ysmar::platform {
class Sprite;
}

namespace ysmar::map {

// A point of the overworld map: a location, a quest, a confrontation, a shop or the lab. The
// index of a point in `list` is its identity everywhere (story steps, saved locations, quest
// areas). The class also holds the story: one packed value whose stage and scene fields show
// and hide points.
class MapPoint {
public:
    static constexpr int LOCATION = 0;
    static constexpr int QUEST = 1;
    static constexpr int CONFRONTATION = 2;
    static constexpr int SHOP = 3;
    static constexpr int LAB = 4;
    static inline const std::array<std::string, 5> type_names{"Location", "Quest", "Confrontation", "Shop", "Lab"};

    std::string name;
    std::string desc;
    int type;
    bool visible = false;
    int x;
    int y;

    MapPoint(std::string name, std::string desc, int type, int x, int y)
        : name(std::move(name)), desc(std::move(desc)), type(type), x(x), y(y) {}
    virtual ~MapPoint() = default;
    MapPoint(const MapPoint&) = delete;
    MapPoint& operator=(const MapPoint&) = delete;

    // The information window's 76 by 76 picture, drawn at (x, y) of target.
    virtual void drawIcon(platform::Sprite& /*target*/, int /*x*/, int /*y*/) {}
    // The detail line of the information window; empty: none.
    virtual std::string getDetail() const { return {}; }
    virtual std::string getLabel() const { return name; }
    // The information window's "Travel".
    virtual void enter() {}
    virtual void reset() { visible = false; }
    virtual bool isVisible() const { return visible; }

    // --- The point table ----------------------------------------------------------------------
    static inline std::vector<std::shared_ptr<MapPoint>> list;
    // Builds the 62 points in their fixed order.
    static void init();
    // Hides every point, shows the start points of the alignment and resets the story.
    static void resetAll(int alignment);

    // --- The story --------------------------------------------------------------------------
    // Bits 0-3 the stage; then the fields of flag_size: five scene states and three unlocks.
    static inline std::int32_t progress = 0;
    static inline const std::array<int, 8> flag_size{3, 3, 3, 3, 4, 1, 1, 1};
    // The field setters, by field: each applies what its field's new value shows and hides.
    static const std::array<std::function<void(int)>, 8> flags;
    // What the player is to do next, by stage; "$rival" stands for the rival's name.
    static const std::array<std::string, 16> objectives;
    static int getProgress() { return progress; }
    static int getPart() { return progress & 15; }
    // Sets field i (0 to 7) to value after running its setter.
    static void setProgressFlag(int i, int value);
    // Advances the stage to `stage`, applying every step on the way; never goes back.
    static void addProgress(int stage);
    // Replaces the whole value by a saved one, replaying its steps and fields.
    static void setProgress(int value);
    static std::string getCurrentObjective();
    static std::string getTitle();

    // Makes the saved game reset the map and keep the story through this class.
    static void installStoryHooks();
};

}  // namespace ysmar::map
