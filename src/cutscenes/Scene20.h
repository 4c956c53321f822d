#pragma once

#include "cutscenes/Encounter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::cutscenes {

// Death at the door of its portal, met by the Overgod at the end of Death's Door: a boss
// encounter, then (the same class shown again with part2) the rival's talk and the second
// ending. The ending itself (the story's last stage, "The End" and the credits) is shared
// with the tournament.
class Scene20 : public Encounter {
public:
    static constexpr int DEATH = 33;
    static const std::array<std::string, 12> dialog;
    static const Setup SETUP;

    const bool part2;

    explicit Scene20(std::shared_ptr<world::Area> area, bool part2 = false);
    static std::shared_ptr<Scene20> create(std::shared_ptr<world::Area> area, bool part2 = false);

    const Setup& setup() const override { return SETUP; }
    std::vector<std::string> lines() const override;

    // Death's last line's close handler: the second part after a mosaic.
    virtual bool startPart2(ui::DialogBox& box);
    // The second part's last box: the ending once it has slid out.
    static bool _endGame(ui::DialogBox& box);
    // The ending: the story's last stage, "The End", then the credits.
    static void endGame();
    // The credits, then back to the map with an autosave.
    static void credits();

protected:
    void init(platform::Event& e) override;
    void drawBackdrop() override;
    std::function<void()> continuation() override;

private:
    static bool toPart2(const std::shared_ptr<world::Area>& area, ui::DialogBox& box);
};

}  // namespace ysmar::cutscenes
