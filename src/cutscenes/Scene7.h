#pragma once

#include "cutscenes/Scene.h"
#include "ui/DialogBox.h"

#include <array>
#include <string>

namespace ysmar::cutscenes {

// Vysara at the gate of Ansitan: she will not fight a newcomer who knows nothing of the world
// until the player has answered at least four of her six quiz questions. Story field 3
// remembers where the player stands (0 first meeting, 1 declined, 2 failed or given up,
// 3 passed, 7 Vysara beaten).
class Scene7 : public Scene {
public:
    // Where the scene's story stands; written only through story field 3.
    static inline int state = 0;
    static const std::array<std::string, 19> dialog;

    static constexpr int VYSARA = 20;
    // The reward of the extra-credit answer (an item id).
    static constexpr int GIFT = 17;

    Scene7();

    static bool hideScene() { return state == 7; }
    static bool isDefeated() { return state == 7; }

    // Close handlers: each runs its step once the closing box has slid out.
    static bool showChoice(ui::DialogBox& box);
    static bool showChoice2(ui::DialogBox& box);
    static bool showChoice3(ui::DialogBox& box);
    static bool startTrial(ui::DialogBox& box);
    static bool decideLater(ui::DialogBox& box);
    static bool getItem(ui::DialogBox& box);
    static bool showDialog(ui::DialogBox& box);
    static bool endScene(ui::DialogBox& box);

    // Choices; -1 (closed without a choice) counts as "Leave".
    static void onSelect(int index);
    static void onSelect2(int index);
    static void onSelect3(int index);

    // The quiz's result and the boss fight's end.
    static void endTrial(bool passed, bool extra);
    static void endBattle();

protected:
    void startScene() override;
};

}  // namespace ysmar::cutscenes
