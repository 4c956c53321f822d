#pragma once

#include "cutscenes/Scene1.h"

#include <array>
#include <memory>
#include <string>

namespace ysmar::world {
class Area;
class EnemyGroup;
class Followers;
}  // namespace ysmar::world

namespace ysmar::cutscenes {

// Nimiah's abode: the player's investigation of the upper goddess, over several visits. The
// accusation sends the player for proof; a sealing item clears her and names Aia; then each
// of the two places she sealed, brought back under control by beating its foe (a celestial
// in the Overworld, a lich in the Underworld, met in those areas), earns a weapon.
class Scene13 : public Scene {
public:
    using Box = Scene1::Box;
    using Handler = Scene1::Handler;

    static constexpr int NIMIAH = 26;
    static constexpr int LICH = 29;
    static constexpr int OVERWORLD = 44;
    static constexpr int UNDERWORLD = 45;
    static constexpr int BOOK_OF_SEALING = 21;
    static constexpr int SEALING_AMULET = 22;
    static constexpr int FIRST_WEAPON = 20;
    static constexpr int SECOND_WEAPON = 41;
    // Bits of the state: each place's foe fought, and each place reported to Nimiah.
    static constexpr int CELESTIAL_FOUGHT = 1;
    static constexpr int OVERWORLD_REPORTED = 2;
    static constexpr int LICH_FOUGHT = 4;
    static constexpr int UNDERWORLD_REPORTED = 8;
    static constexpr int COMPLETE = 15;

    // One foe's member: species, level, melee and ranged weapon.
    struct Member {
        int species;
        int level;
        int melee;
        int ranged;
    };
    static const std::array<Member, 6> celestial_team;
    static const std::array<Member, 6> lich_team;

    // Where the investigation stands: story field 4, written only through its setter.
    static inline int state = 0;
    // The conversations with Nimiah ("$loc" is the place being talked of) and the foes' lines.
    static const std::array<std::string, 34> dialog;
    static const std::array<std::string, 5> dialog2;
    static inline std::string location_name;

    const bool part2;

    explicit Scene13(bool part2 = false);

    // The dialogue helpers with "$loc" filled in, at the bottom of the screen.
    static Box talk(int speaker, const std::string& text, Handler onClose = {});
    static Handler nextTalk(int speaker, const std::string& text, Handler onClose = {});

    // The rewards: the first weapon (then, when both places are done, the second report),
    // and the second weapon.
    static bool getFirstItem(ui::DialogBox& box);
    static bool checkNextItem(ui::DialogBox& box);
    static bool getSecondItem(ui::DialogBox& box);
    // Back to the map with an autosave, once the box has slid out.
    static bool leave(ui::DialogBox& box);
    static bool doLeave(ui::DialogBox& box);

    // The foes, bumped on the cell (x, y) of their area.
    static void fightCelestial(const std::shared_ptr<world::Area>& area,
                               const std::shared_ptr<world::Followers>& followers, int x, int y);
    static void fightLich(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& followers,
                          int x, int y);
    static void fight(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& followers,
                      const std::shared_ptr<world::EnemyGroup>& group);
    // After a won fight: the area's return point where the party stands, and the map.
    static void exit(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& followers,
                     bool autosave = true);
    static bool hideScene() { return state == COMPLETE; }

protected:
    void startScene() override;

private:
    static void report(int bit, int point);
    // The foe's lines (from `first` to `last` of dialog2, the player first and the foe
    // speaking as `foe`), then the fight.
    static void encounter(const std::shared_ptr<world::Area>& area, const std::shared_ptr<world::Followers>& followers,
                          int x, int y, int bit, const std::array<Member, 6>& team, int first, int last, int foe);
};

}  // namespace ysmar::cutscenes
