/*
 * Holds the data for the water master's encounter and the question that follows it. The Encounter
 * base reads the six lines and SETUP through lines() and setup(). The close handler from
 * lastHandler waits for the last box to slide out, then opens a two-option chooser, and
 * handleChoice either starts the fight or goes back to the area. Every callback holds only a weak
 * pointer to the scene, so a scene that has been destroyed simply lets the box close.
 */
#include "cutscenes/Scene11.h"

#include "cutscenes/Scene1.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"

namespace ysmar::cutscenes {

const std::array<std::string, 6> Scene11::dialog = {
    "What is going on here? Why are all the merfolk gathered on the shore?",
    "This is a gathering of the merfolk. We come here to share the wisdom of the water.",
    "But you are no merfolk. You look human to me!",
    "I drowned as a child. The merfolk saved me and raised me as one of their own.",
    "Amazing! Could you teach me the wisdom of the water too?",
    "Our wisdom is not for outsiders. Leave now, or we will make you leave.",
};

// Designated initializers must appear in the declaration order of Encounter::Setup's fields, so a
// new field has to be inserted at its matching place here.
const Encounter::Setup Scene11::SETUP = {
    .backdrop = 1,
    .darkened = false,
    .opponent = 22,
    .opponentFirst = false,
    .alignment = 1,
    .location = 1,
    .label = "water master",
    .team = {
        {.species = 72, .level = 19, .melee = 5, .ranged = 26},
        {.species = 19, .level = 19, .melee = 0, .ranged = 21},
        {.species = 29, .level = 19, .melee = 0, .ranged = 21},
        {.species = 73, .level = 20, .melee = 0, .ranged = 21},
        {.species = 74, .level = 21, .melee = 0, .ranged = 21},
        {.species = 23, .level = 19, .melee = 0, .ranged = 21},
    },
};

Scene11::Scene11(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers) : Encounter(std::move(area), std::move(followers)) {}

// lastHandler and showChoice call shared_from_this, which requires the scene to be owned by a
// shared_ptr, so scenes are made through this factory.
std::shared_ptr<Scene11> Scene11::create(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers) {
    return make<Scene11>(std::move(area), std::move(followers));
}

ui::DialogBox::Handler Scene11::lastHandler() {
    std::weak_ptr<Scene11> weak = std::static_pointer_cast<Scene11>(shared_from_this());
    // When the scene has already been destroyed, the handler returns true without showing the
    // choice.
    return [weak](ui::DialogBox& box) {
        auto self = weak.lock();
        return self ? self->showChoice(box) : true;
    };
}

bool Scene11::showChoice(ui::DialogBox& box) {
    std::weak_ptr<Scene11> weak = std::static_pointer_cast<Scene11>(shared_from_this());
    // afterSlideOut builds a close handler, and it is called at once with this box, so the chooser
    // opens only after the box has slid out.
    return Scene1::afterSlideOut([weak] {
        Main::openMenuLater(ui::Window::createReadFirst<ui::ChoiceDialog>(
            std::vector<std::string>{"Stay & Fight", "Leave"}, std::vector<int>{36, 38},
            [weak](int index) {
                if (auto self = weak.lock()) {
                    self->handleChoice(index);
                }
            },
            std::nullopt, 1));
    })(box);
}

void Scene11::handleChoice(int index) {
    // Index 0 fights; 1 or -1 (closed without a choice) returns to the area; any other index does
    // nothing.
    if (index == 0) {
        fight();
    } else if (index == 1 || index == -1) {
        // returnToArea gives back a callable, which is invoked right away.
        returnToArea(area, followers)();
    }
}

}  // namespace ysmar::cutscenes
