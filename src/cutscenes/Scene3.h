#pragma once

#include "cutscenes/Scene.h"

#include <string>
#include <vector>

namespace ysmar::cutscenes {

// Lindi, the goddess of Verlowe Island, at her stand: she offers a truce against Tak; the
// player accepts, fights her or leaves to decide later (see Truce for the shared design).
class Scene3 : public Scene {
public:
    // Where the confrontation stands: story field 0, written only through its setter.
    static inline int state = 0;
    static const std::vector<std::string> dialog;

    Scene3();

    // Tak's truce was accepted: a truce with Lindi that stood is betrayed.
    static void acceptOtherTruce();
    static bool hideScene() { return state >= 6; }
    static bool isDefeated() { return state == 7; }

protected:
    void startScene() override;
};

}  // namespace ysmar::cutscenes
