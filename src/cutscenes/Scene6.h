#pragma once

#include "cutscenes/Scene.h"
#include "ui/DialogBox.h"

#include <array>
#include <string>

namespace ysmar::cutscenes {

// Ell in the holy wood of Keirwood: she will not fight the young god before the player has
// passed her magic duel with at least half her score. Story field 2 remembers where the
// player stands (0 first meeting, 1 trial declined, 2 failed or given up, 3 passed, 7 Ell
// beaten), so every visit picks up there.
class Scene6 : public Scene {
public:
    // Where the scene's story stands; written only through story field 2.
    static inline int state = 0;
    static const std::array<std::string, 20> dialog;

    static constexpr int ELL = 19;
    // The duel's backdrop, a battle location.
    static constexpr int DUEL_LOCATION = 4;
    // The gift of a perfect duel (an item id).
    static constexpr int GIFT = 15;

    // Without the intro only the backdrop and the music (the wood after the duel).
    explicit Scene6(bool intro = true);

    static bool hideScene() { return state == 7; }
    static bool isDefeated() { return state == 7; }

    // Close handlers: each runs its step once the closing box has slid out.
    static bool showChoice(ui::DialogBox& box);
    static bool showChoice2(ui::DialogBox& box);
    static bool showChoice3(ui::DialogBox& box);
    static bool startTrial(ui::DialogBox& box);
    static bool startTrial2(ui::DialogBox& box);
    static bool decideLater(ui::DialogBox& box);
    static bool getItem(ui::DialogBox& box);
    static bool startBattle(ui::DialogBox& box);
    static bool endScene(ui::DialogBox& box);

    // Choices; -1 (closed without a choice) counts as "Leave".
    static void onSelect(int index);
    static void onSelect2(int index);
    static void onSelect3(int index);

    // The duel's end and the boss fight's end.
    static void endTrial(int score, int maxScore, bool gaveUp);
    static void endBattle();
    // Ell's words for a failed duel: "Only 2 points? ..." and the like.
    static std::string failedText(int score);

protected:
    void startScene() override;

private:
    bool intro_;
};

}  // namespace ysmar::cutscenes
