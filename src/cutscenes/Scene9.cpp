#include "cutscenes/Scene9.h"

#include "map/MapPoint.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"

namespace ysmar::cutscenes {

const std::array<std::string, 10> Scene9::dialog = {
    // 0: the summons, over the map.
    "$name! Come to the astral plane at once. This cannot wait!",
    // 1 to 9: the meeting.
    "Thank you for coming so quickly, $name. The first precept of godhood has been broken. A god has been "
    "murdered!",
    "Murdered? That is impossible! Gods cannot be murdered. We only fade away.",
    "Welcome, $rival. I am afraid there are forbidden ways to murder a god.",
    "Then we must find the culprit and punish them!",
    "I suspect one of the three Upper gods of Aberos, who stand to become Overgod: Boudri, Nimiah and Aia.",
    "I see. So the two of us are to look into them, quietly.",
    "Exactly. $name, $rival: be quick, before the culprit strikes again.",
    "Leave it to me. Justice will be done!",
    "I will find the murderer. I promise!",
};

Scene9::Scene9() {
    MainMenu::drawBackground(graphics(), {0, 0, 6});
    Main::playBGM("Cutscene8");
}

bool Scene9::calls(int events) {
    // getPart() must be exactly STAGE - 1, so once endScene has moved the story on to 5 the
    // summons no longer fires; both event bounds are inclusive.
    return map::MapPoint::getPart() == STAGE - 1 && events >= 19 && events <= 22;
}

void Scene9::start() {
    Main::openMenuLater(Scene1::talk(12, dialog[0], &Scene9::doStart));
}

bool Scene9::doStart(ui::DialogBox& box) {
    return Scene1::afterSlideOut([] {
        transition::Mosaic::start();
        Main::instance->setView(std::make_shared<Scene9>(), false);
    })(box);
}

bool Scene9::endScene(ui::DialogBox& box) {
    return Scene1::afterSlideOut([] {
        map::MapPoint::addProgress(STAGE);
        Main::instance->leaveArea(false);
    })(box);
}

void Scene9::startScene() {
    const int p = Scene1::playerSpeaker();
    const int r = Scene1::rivalSpeaker();
    const int head = 12;
    const std::array<int, 10> speakers = {head, head, r, head, p, head, r, head, r, p};
    Scene1::Handler h = &Scene9::endScene;
    for (int i = 9; i > 1; --i) {
        h = Scene1::nextTalk(speakers[static_cast<std::size_t>(i)], dialog[static_cast<std::size_t>(i)], h);
    }
    Main::openMenuLater(Scene1::talk(head, dialog[1], h));
}

}  // namespace ysmar::cutscenes
