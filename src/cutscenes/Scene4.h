#pragma once

#include "cutscenes/Scene.h"

#include <string>
#include <vector>

namespace ysmar::cutscenes {

// Tak, the god of Tephron Island, at his pass: he offers a truce against Lindi; the player
// accepts, fights him or leaves to decide later (see Truce for the shared design).
class Scene4 : public Scene {
public:
    // Where the confrontation stands: story field 1, written only through its setter.
    static inline int state = 0;
    static const std::vector<std::string> dialog;

    Scene4();

    // Lindi's truce was accepted: a truce with Tak that stood is betrayed.
    static void acceptOtherTruce();
    static bool hideScene() { return state >= 6; }
    static bool isDefeated() { return state == 7; }

protected:
    void startScene() override;
};

}  // namespace ysmar::cutscenes
