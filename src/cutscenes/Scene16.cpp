#include "cutscenes/Scene16.h"

#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"

namespace ysmar::cutscenes {

const std::array<std::string, 21> Scene16::dialog = {
    // 0 to 13: the two of them.
    "Congratulations on your promotion, $name. An Upper god, just like me.",
    "Thank you, rule-breaker.",
    "Rule-breaker? Is that what you call me now?",
    "You used forbidden magic to seal another god's power, $rival.",
    "The Overgod and Aia were rivals ever since they graduated. Just like the two of us.",
    "I suppose you are right.",
    "Strange, is it not? $name, there is something I want to say to you.",
    "I am sorry!",
    "For always being a bully, and for picking fights with you.",
    "I am sorry too. And thank you for saving my life.",
    "Ugh, what a sentimental scene. Do not tell anyone.",
    "Just promise you will not kill me if I become Overgod.",
    "Only if you promise the same. Now come: the Academy Head is about to make an announcement.",
    "Let us go!",
    // 14 to 20: the announcement.
    "Welcome, Upper gods of Aberos: Boudri, Nimiah, $name and $rival. Aberos has lost its Overgod, and it "
    "needs a new one. Until now the Academy has always chosen the Overgod itself. This time it will be "
    "different. This time the four of you will meet in a tournament, and the winner will rule over Aberos "
    "as its new Overgod!",
    "A tournament? How tiresome. I would obviously win.",
    "Age is not everything, Nimiah.",
    "A tournament is the fairest way. Our two young gods have had little time to gather followers.",
    "A contest grand, a test of might! But how are pairs drawn for the fight?",
    "By a qualification. Each of you must conquer one area of the Overgod's kingdom.",
    "I am looking forward to it!",
};

Scene16::Scene16(bool part2) : part2(part2) {
    // Backdrop 7 and Cutscene5 for part one, backdrop 6 and Cutscene1 for part two.
    MainMenu::drawBackground(graphics(), {0, 0, part2 ? 6.0 : 7.0});
    Main::playBGM(part2 ? "Cutscene1" : "Cutscene5");
}

bool Scene16::annoucement(ui::DialogBox& box) {
    return Scene1::afterSlideOut([] {
        transition::Mosaic::start();
        Main::instance->setView(std::make_shared<Scene16>(true), false);
    })(box);
}

bool Scene16::endScene(ui::DialogBox& box) {
    return Scene1::afterSlideOut([] {
        map::MapPoint::addProgress(STAGE);
        Main::instance->leaveArea(true);
    })(box);
}

void Scene16::startScene() {
    const int p = Scene1::playerSpeaker();
    const int r = Scene1::rivalSpeaker();
    const int head = 12;
    if (!part2) {
        const std::array<int, 14> speakers = {r, p, r, p, r, p, r, -1, r, p, r, p, r, p};
        Handler h = &Scene16::annoucement;
        for (int i = 13; i > 0; --i) {
            h = i == 7 ? nextTalk2(p, r, dialog[7], h) : nextTalk(speakers[std::size_t(i)], dialog[std::size_t(i)], h);
        }
        Main::openMenuLater(talk(r, dialog[0], h));
        return;
    }
    const std::array<int, 7> speakers = {head, NIMIAH, r, head, BOUDRI, head, p};
    Handler h = &Scene16::endScene;
    for (int i = 6; i > 0; --i) {
        h = nextTalk(speakers[std::size_t(i)], dialog[std::size_t(14 + i)], h);
    }
    Main::openMenuLater(talk(head, dialog[14], h));
}

}  // namespace ysmar::cutscenes
