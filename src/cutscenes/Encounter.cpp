#include "cutscenes/Encounter.h"

#include <utility>

#include "battle/BattleRenderer.h"
#include "cutscenes/Scene1.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Followers.h"

namespace ysmar::cutscenes {

using platform::Event;

Encounter::Encounter(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers, int backdrop,
                     int speaker, std::string line)
    : area(std::move(area)), followers(std::move(followers)), speaker_(speaker), line_(std::move(line)) {
    auto& g = graphics();
    BattleRenderer::drawBackground(g, backdrop, 0, 32);
    g.beginFill(0, 1);
    g.drawRect(0, 0, 320, 32);
    g.drawRect(0, 192, 320, 32);
    g.endFill();
    addEventListener(Event::ADDED_TO_STAGE, this, &Encounter::init);
}

Encounter::~Encounter() {
    removeEventListener(Event::ADDED_TO_STAGE, this, &Encounter::init);
}

void Encounter::init(Event&) {
    removeEventListener(Event::ADDED_TO_STAGE, this, &Encounter::init);
    std::weak_ptr<Encounter> weak = std::static_pointer_cast<Encounter>(shared_from_this());
    Main::openMenuLater(Scene1::talk(speaker_, line_, Scene1::afterSlideOut([weak] {
                                         if (auto self = weak.lock()) {
                                             self->returnToArea();
                                         }
                                     }),
                                     2));
}

void Encounter::returnToArea() {
    if (Main::instance == nullptr || area == nullptr) {
        return;
    }
    int x = 0, y = 0;
    if (followers != nullptr) {
        followers->leaderCell(x, y);
    }
    // Keep this view alive until the area has replaced it.
    auto keep = shared_from_this();
    Main::instance->enterArea(area, x, y);
}

}  // namespace ysmar::cutscenes
