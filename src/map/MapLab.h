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
    // Pays, registers the new species (also in the custom species file), gives the player a
    // follower of it and saves.
    static void addFollower(std::shared_ptr<FollowerType> type);
};

}  // namespace ysmar::map
