#pragma once

#include <memory>
#include <string>
#include <utility>

#include "map/MapPoint.h"

namespace ysmar {
class CustomFollower;
class FollowerType;
}  // namespace ysmar

namespace ysmar::map {

// The lab, where the player pays to design a new species and receives one follower of it:
// the appearance editor, then the species designer; the price is paid when the designer
// hands over a finished species.
class MapLab : public MapPoint {
public:
    static constexpr int COST = 50;
    // The level of the follower the player receives.
    static constexpr int NEW_FOLLOWER_LEVEL = 2;

    MapLab(std::string name, std::string desc, int x, int y) : MapPoint(std::move(name), std::move(desc), LAB, x, y) {}

    // The lab's picture from the shop sheet.
    void drawIcon(platform::Sprite& target, int x, int y) override;
    std::string getDetail() const override { return "COST: " + std::to_string(COST); }
    std::string getLabel() const override { return "Lab"; }
    // The appearance editor for a new appearance; refused below the price.
    void enter() override;

    // The species designer for a finished appearance.
    static void createFollower(std::shared_ptr<CustomFollower> appearance);
    // Stores the new species in the custom species file; once it is stored, pays, registers
    // the species, gives the player a follower of it and saves. When the file cannot be
    // written the player is told and nothing is paid.
    static void addFollower(std::shared_ptr<FollowerType> type);
    static constexpr const char* WRITE_FAILED =
        "The lab could not write down your design, so nothing was made and no gold was taken. "
        "Check that the game's data folder can be written to, then try again.";
};

}  // namespace ysmar::map
