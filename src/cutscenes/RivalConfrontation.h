#pragma once

#include "cutscenes/Scene1.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"

#include <memory>
#include <string>

namespace ysmar::cutscenes {

// The shape shared by the meetings with the rival: a quarrel (part one), the fight, a few
// words after the victory (part two, a new scene of the same class), then the next story
// stage and the map with its autosave.
//
// Self gives BACKDROP (title screen number), ALIGN (placement of every box), STAGE, the
// speakers of each part as strings of 'P' (the player) and 'R' (the rival) for consecutive
// lines of `dialog` from 0, the fight, and afterEnd (what follows on the map).
template <class Self>
class RivalConfrontation : public Scene {
public:
    using Handler = Scene1::Handler;

    const bool part2;

    explicit RivalConfrontation(bool part2) : part2(part2) {
        MainMenu::drawBackground(graphics(), {0, 0, double(Self::BACKDROP)});
        Main::playBGM("Cutscene2");
    }

    // The end of part one: the fight once the last box has slid out; a victory brings part two.
    static Handler startBattle() {
        return Scene1::afterSlideOut([] {
            Self::fight([] {
                transition::Mosaic::start();
                Main::instance->setView(std::make_shared<Self>(true), false);
            });
        });
    }

    // The end of part two: the next story stage and the map, with its autosave.
    static Handler endScene() {
        return Scene1::afterSlideOut([] {
            map::MapPoint::addProgress(Self::STAGE);
            Main::instance->leaveArea(true);
            Self::afterEnd();
        });
    }

    static void afterEnd() {}

protected:
    void startScene() override {
        const int p = Scene1::playerSpeaker();
        const int r = Scene1::rivalSpeaker();
        const std::string speakers = part2 ? Self::PART2 : Self::PART1;
        const int first = part2 ? static_cast<int>(std::string(Self::PART1).size()) : 0;
        Handler h = part2 ? endScene() : startBattle();
        for (int i = static_cast<int>(speakers.size()) - 1; i > 0; --i) {
            h = Scene1::nextTalk(speakers[i] == 'P' ? p : r, Self::dialog[static_cast<std::size_t>(first + i)], h,
                                 Self::ALIGN);
        }
        Main::openMenuLater(
            Scene1::talk(speakers[0] == 'P' ? p : r, Self::dialog[static_cast<std::size_t>(first)], h, Self::ALIGN));
    }
};

}  // namespace ysmar::cutscenes
