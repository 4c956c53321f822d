#pragma once

#include <memory>
#include <string>

#include "platform/Event.h"
#include "shell/Quittable.h"

namespace ysmar::world {
class Area;
class Followers;
}  // namespace ysmar::world

namespace ysmar::cutscenes {

// An encounter with a unique opponent met in an area, shown as a view of its own: the battle
// backdrop between two letterbox bars. Until an encounter's conversation and fight are in the
// game it says one line of its own and brings the party back to the area, on the tile where
// its walker stood; it changes nothing else, so the opponent's cell stays to be met again.
class Encounter : public Quittable {
public:
    std::shared_ptr<world::Area> area;
    std::shared_ptr<world::Followers> followers;

    Encounter(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers, int backdrop,
              int speaker, std::string line);
    ~Encounter() override;

    // The line's box takes Escape once it is open; before, Escape waits for it.
    void onEscape() override {}
    // Back to the area, the party on its walker's tile.
    void returnToArea();

protected:
    void init(platform::Event& e);

private:
    int speaker_;
    std::string line_;
};

}  // namespace ysmar::cutscenes
