#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ysmar {

class Ysmar;

// The story's and the quests' fights are fought by the player's active party. Without one a
// fight does not start: the player is told why in a box, and the game goes back to where it
// can go on (the area, or the map) once the box has closed. Every such fight asks here first,
// before anything of the area or the story is used up.
class PartyCheck {
public:
    // What the player is told.
    static const std::string NOTICE;

    // The god the active party fights for: the owner of its first follower, or the god in
    // play; null without an active party.
    static std::shared_ptr<Ysmar> god();
    static bool hasParty() { return god() != nullptr; }

    // True with an active party. Without one: a trace line naming the fight, the notice, and
    // `back` (when given) once the notice has closed and slid out; false.
    static bool check(const std::string& fight, std::function<void()> back = {});
};

}  // namespace ysmar
