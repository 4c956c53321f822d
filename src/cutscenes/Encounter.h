#pragma once

#include "platform/Event.h"
#include "platform/Sprite.h"
#include "ui/DialogBox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar {
class Battle;
}
namespace ysmar::world {
class Area;
class EnemyGroup;
class Followers;
}  // namespace ysmar::world

namespace ysmar::cutscenes {

// A boss encounter met in an area: a battle background between black bars, a short talk
// between the player's god and the opponent (it starts the moment the encounter reaches the
// stage), then a boss battle against a fixed team led by a god generated for the party. A
// victory gives the battle's rewards and one treasure of the area and runs the encounter's
// continuation; anything else is the game-over screen.
class Encounter : public platform::Sprite {
public:
    struct Member {
        int species;  // index of FollowerType::list
        int level;
        int melee;  // the weapons (ids of Equipment::list)
        int ranged;
    };
    struct Setup {
        int backdrop;            // battle background index
        bool darkened;           // a half-dark veil over the picture
        int opponent;            // speaker id
        bool opponentFirst;      // the opponent speaks the even lines (else the player does)
        int alignment;           // the opponent god's
        int location;            // battle location; -1 for the area's type
        std::string label;       // the battle's label
        std::vector<Member> team;
    };

    std::shared_ptr<world::Area> area;
    std::shared_ptr<world::Followers> followers;

    Encounter(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers);
    ~Encounter() override;

    // The boss battle of a team against the party's god: the opponent god is five levels above
    // the strongest of them (and of the player's god), casts nothing and gives all its mana to
    // its followers. onWin runs on a victory, after the rewards and the area's treasure; any
    // other end is the game-over screen. False (and a trace line) without a party.
    static bool bossBattle(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::EnemyGroup>& group,
                           int alignment, int location, const std::string& label, std::function<void()> onWin);
    // The continuation "back to the area": the party back on the cell its walker stands on
    // when the battle ends.
    static std::function<void()> returnToArea(const std::shared_ptr<world::Area>& area,
                                              const std::shared_ptr<world::Followers>& followers);
    // The continuation "story step": the story reaches stage 13, back to the map with an autosave.
    static void storyStep();

    virtual const Setup& setup() const = 0;
    virtual std::vector<std::string> lines() const = 0;

    // The close handler of the last line: the battle once the box has slid out.
    virtual bool startBattle(ui::DialogBox& box);
    // The battle itself, at once.
    virtual void fight();

protected:
    virtual void init(platform::Event& e);
    // What runs after a won battle.
    virtual std::function<void()> continuation();
    // The close handler of the last line.
    virtual ui::DialogBox::Handler lastHandler();
    // Draws the backdrop; called by the factory once the setup is known.
    virtual void drawBackdrop();

    template <class E, class... Args>
    static std::shared_ptr<E> make(Args&&... args) {
        auto e = std::make_shared<E>(std::forward<Args>(args)...);
        static_cast<Encounter&>(*e).drawBackdrop();
        return e;
    }
};

}  // namespace ysmar::cutscenes
