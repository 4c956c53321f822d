#pragma once

#include "cutscenes/Scene1.h"

#include <array>
#include <string>

namespace ysmar::cutscenes {

// The emergency meeting on the astral plane that opens the murder investigation: the
// Academy Head summons the player from the map, then tells both young gods of the murder
// and sends them to find the culprit (story stage 5).
class Scene9 : public Scene {
public:
    static constexpr int STAGE = 5;
    static const std::array<std::string, 10> dialog;

    Scene9();

    // Whether leaving the location of that events id now calls the summons: at story stage
    // 4, from one of the four places beyond the first Upper god's land (events ids 19 to 22).
    static bool calls(int events);
    // The summons over the map; its box leads to the meeting.
    static void start();
    static bool doStart(ui::DialogBox& box);
    // The meeting's last box: the story moves on only once the meeting has been seen, then
    // the map (without an autosave).
    static bool endScene(ui::DialogBox& box);

protected:
    void startScene() override;
};

}  // namespace ysmar::cutscenes
