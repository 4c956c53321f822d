/*
 * Runs the paid lab as a chain of screens. enter checks the price and opens the appearance editor
 * with createFollower as its continuation. createFollower opens the species designer with
 * addFollower as its continuation. addFollower checks the price again, stores the species, pays,
 * registers it and gives the player a level-2 follower.
 */
#include "map/MapLab.h"

#include "map/MapShop.h"
#include "map/Prices.h"
#include "model/CustomFollower.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "platform/Sprite.h"
#include "screens/ConvertedInfo.h"
#include "shell/Main.h"
#include "shell/Screens.h"
#include "ui/DialogBox.h"

namespace ysmar::map {

void MapLab::drawIcon(platform::Sprite& target, int x, int y) {
    MapShop::drawShop(target.graphics(), {x + 3.5, y - 26.5, static_cast<double>(MapShop::LAB_PICTURE)});
}

void MapLab::enter() {
    if (!canAfford(COST)) {
        return;
    }
    // Passing nullptr starts the editor without a prior appearance.
    Main::openMenuLater(Screens::followerAppearance(&MapLab::createFollower, nullptr));
}

void MapLab::createFollower(std::shared_ptr<CustomFollower> appearance) {
    Main::openMenuLater(Screens::followerDesigner(&MapLab::addFollower, std::move(appearance)));
}

void MapLab::addFollower(std::shared_ptr<FollowerType> type) {
    // The gold is checked again at the handover: it was checked only on entering.
    if (!canAfford(COST)) {
        return;
    }
    // The id is the list size before the push at the end, so it equals the species' index in
    // FollowerType::list.
    type->id = static_cast<int>(FollowerType::list.size());
    if (!Main::addFollowerType(type)) {
        // Nothing is bought that could not be kept.
        std::string text;
        const int lines = ui::DialogBox::breakLines(text, WRITE_FAILED, 30);
        Main::openMenuLater(ui::Window::create<ui::DialogBox>(text, nullptr, true, 1, 30, lines));
        return;
    }
    Main::playSFX("buy");
    // Gold is taken only after the species has been stored, so a failed write costs nothing.
    Main::gold -= COST;
    FollowerType::list.push_back(type);
    const Follower follower(nullptr, type, NEW_FOLLOWER_LEVEL);
    Main::FollowerList newSpecies;
    if (Main::instance) {
        Main::instance->convertFollower(follower, newSpecies);
    }
    // newSpecies is filled by convertFollower. The info window opens only when it comes back
    // non-empty.
    if (!newSpecies.empty()) {
        Main::openMenuLater(ui::Window::create<ui::ConvertedInfo>(newSpecies));
    }
    Main::autosave();
}

}  // namespace ysmar::map
