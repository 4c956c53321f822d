#pragma once

#include "cutscenes/Scene1.h"

#include <array>
#include <string>

namespace ysmar::cutscenes {

// After Aia's fall: the player and the rival, both promoted, make peace (part one), then
// the Academy Head announces to the four Upper gods a tournament for the new Overgod (part
// two, joined by a mosaic); story stage 12. Every box sits in the middle of the screen.
class Scene16 : public Scene, public SceneTalk<1> {
public:
    static constexpr int STAGE = 12;
    static constexpr int BOUDRI = 24;
    static constexpr int NIMIAH = 26;
    static const std::array<std::string, 21> dialog;

    const bool part2;

    explicit Scene16(bool part2 = false);

    // The end of part one: the announcement, through a mosaic.
    static bool annoucement(ui::DialogBox& box);
    // The end of part two: the next story stage and the map with its autosave.
    static bool endScene(ui::DialogBox& box);

protected:
    void startScene() override;
};

}  // namespace ysmar::cutscenes
