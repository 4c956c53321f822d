#pragma once

#include "cutscenes/Scene.h"
#include "map/MapConfrontation.h"
#include "shell/Main.h"

namespace ysmar::cutscenes {

// Nimiah's abode: the accusation and the evidence brought to her, one piece at a time.
// TODO(Scene13): the scene itself (the backdrop, the music, Nimiah's talk and the story's steps to stages 8
// and 9); today its state, which the story's field 4 writes and a saved game replays, and a script that
// returns to the map at once.
class Scene13 : public Scene {
public:
    // Where the scene's story stands.
    static inline int state = 0;

protected:
    void startScene() override { Main::instance->leaveArea(); }
};

}  // namespace ysmar::cutscenes
