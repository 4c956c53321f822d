/*
 * Waits for the scene to reach the stage, counts its frames, then runs the script: the constructor
 * listens for ADDED_TO_STAGE, init swaps that for a frame listener, and enter_frame calls
 * startScene once and drops the listener.
 */
#include "cutscenes/Scene.h"

#include "shell/Main.h"

namespace ysmar::cutscenes {

using platform::Event;

Scene::Scene() {
    addEventListener(Event::ADDED_TO_STAGE, this, &Scene::init);
}

Scene::~Scene() {
    removeEventListener(Event::ENTER_FRAME, this, &Scene::enter_frame);
}

void Scene::onEscape() {
    // Jumping the counter to START_DELAY makes the next frame start the scene.
    ct_ = START_DELAY;
}

void Scene::init(Event&) {
    removeEventListener(Event::ADDED_TO_STAGE, this, &Scene::init);
    addEventListener(Event::ENTER_FRAME, this, &Scene::enter_frame);
}

void Scene::enter_frame(Event&) {
    if (!stage()) {
        removeEventListener(Event::ENTER_FRAME, this, &Scene::enter_frame);
        return;
    }
    ct_ += 1;
    if (Main::inputPressed() || ct_ >= START_DELAY) {
        // Off the frame listener first: the script may replace the view at once.
        removeEventListener(Event::ENTER_FRAME, this, &Scene::enter_frame);
        started_ = true;
        startScene();
    }
}

}  // namespace ysmar::cutscenes
