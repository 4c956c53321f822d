#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "map/MapPoint.h"

namespace ysmar {
class Battle;
namespace ui {
class DialogBox;
}
}  // namespace ysmar

namespace ysmar::map {

// The story confrontations of the overworld map: the point shows its opponent and, when the
// party travels there, runs its story script, which opens the story scene of the
// confrontation. The class also holds the gods' names, the battle gold reward, the rival's
// portrait rule and the scripted boss fights the scenes call.
class MapConfrontation : public MapPoint {
public:
    // The opponent of the Tournament: the three upper gods.
    static constexpr int UPPER_YSMARS = 999;

    // The opponent shown: 0 the rival, 999 the three upper gods, k the god ysmar_names[k + 1].
    int ysmar;
    // The index of the point's story script in `confrontations`.
    int _id;

    MapConfrontation(std::string name, std::string desc, int id, int ysmar, int x, int y)
        : MapPoint(std::move(name), std::move(desc), CONFRONTATION, x, y), ysmar(ysmar), _id(id) {}

    // 0 and 1 the rival of a male and of a female player; from 2 on, the god whose portrait
    // and speaker id is index + 10.
    static inline const std::vector<std::string> ysmar_names = {
        "Ryga",   "Ryus",        "Academy Head", "Lindi",        "Tak",          "Skull Spirit",
        "Sand Man", "Pia",       "Lia",          "Ell",          "Vysara",       "IceCream Man",
        "Water Master", "Ice Lord", "Boudri",    "Gnoll",        "Nimiah",       "Aia",
        "Rat Captain", "Lich",   "Crazy Gnoll",  "Goddess",      "Bogral",       "Death"};

    // The opponent's portrait; the Tournament shows the rival between two upper gods.
    void drawIcon(platform::Sprite& target, int x, int y) override;
    // "WITH: " and the opponent's name.
    std::string getDetail() const override;
    // Runs the point's story script.
    void enter() override;

    // The story scripts by `_id`.
    static const std::array<void (*)(), 11> confrontations;

    // The name of opponent `id` in the numbering of `ysmar` (the rival's at index `rival`
    // for 0); empty for an opponent outside the table.
    static std::string getName(int id, int rival = 0);
    // Gives a random gold reward from min to max inclusive and shows its pop-up at once.
    static void getGold(int min, int max);
    // The rival's portrait cell for a player god of that alignment and gender.
    static int getRivalAlign(int alignment, int gender);
    // The rival of the player's god: its name, alignment and portrait cell.
    static std::string rivalName();
    static int rivalAlignment();

    // --- The story scripts: the travel sound, a mosaic and the confrontation's scene ---------
    static void amber_isle();
    static void lindi_stand();
    static void tak_pass();
    static void mainland_road();
    static void keirwood();
    static void ansitan();
    static void cooperation();
    static void nimiahs_abode();
    static void case_closed();
    static void aftermath();
    static void tournament();
    // The party screen's end at Amber Isle: the scene once exactly four followers are active.
    static void amber_isle_check();
    // The close handler of the Amber Isle message: the party screen once the box has left.
    static bool choose_followers(ui::DialogBox& box);

    // --- The scripted boss fights; `next` runs after a won battle's reports -----------------
    using Next = std::function<void()>;
    static void amber_isle_fight(Next next);
    static void lindi_fight(Next next);
    static void tak_fight(Next next);
    static void mainland_road_fight(Next next);
    static void ell_fight(Next next);
    static void vysara_fight(Next next);
    static void cooperation_fight(Next next);
    static void case_closed_fight(Next next);
    static void aia_fight(Next next);
    static void boudri_fight(Next next);
    static void rival_fight(Next next);

    // How a boss fight's battle is started: empty for Main::startBattle as a boss battle
    // (tests look at the prepared battle and run its end handler themselves).
    using BattleStarter =
        std::function<void(const std::shared_ptr<Battle>& battle, int location, std::function<void()> onEnd)>;
    static inline BattleStarter start_battle;
};

}  // namespace ysmar::map
