/*
 * A torch sprite that, when unlit, draws one fixed picture into its own graphics, and when lit,
 * holds a glow and a flame sprite. While a lit torch is on stage, it redraws the flame every
 * fourth frame. The constructor builds the children and create() attaches them. Stage events start
 * and stop the per-frame redraw.
 */
#include "world/Torch.h"

#include "battle/BattleRenderer.h"
#include "world/Lights.h"

namespace ysmar::world {

Torch::Torch(double x, double y, bool lit) {
    setX(x);
    setY(y);
    if (!lit) {
        // Unlit torches return here, so torch stays null and create() adds no children.
        BattleRenderer::drawBackground(graphics(), 21, 0, 5);
        return;
    }
    glow = std::make_shared<Lights>(16, 0.25, 0.5);
    glow->setX(-143);
    glow->setY(-60);
    torch = std::make_shared<platform::Sprite>();
    BattleRenderer::drawBackground(torch->graphics(), 17, 0, 5);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Torch::init);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &Torch::destroy);
}

std::shared_ptr<Torch> Torch::create(double x, double y, bool lit) {
    auto t = std::make_shared<Torch>(x, y, lit);
    if (t->torch != nullptr) {
        t->addChild(t->glow);
        t->addChild(t->torch);
    }
    return t;
}

Torch::~Torch() {
    removeAllEventListeners();
}

void Torch::init(platform::Event& e) {
    destroy(e);
    addEventListener(platform::Event::ENTER_FRAME, this, &Torch::enter_frame);
}

void Torch::destroy(platform::Event&) {
    removeEventListener(platform::Event::ENTER_FRAME, this, &Torch::enter_frame);
}

void Torch::enter_frame(platform::Event&) {
    ++ct;
    if (ct % 4 == 0) {
        torch->graphics().clear();
        // (ct / 4) % 4 steps 1, 2, 3, 0 on ct 4, 8, 12, 16, giving pictures 18, 19, 20 and 17.
        BattleRenderer::drawBackground(torch->graphics(), 17 + (ct / 4) % 4, 0, 5);
    }
}

}  // namespace ysmar::world
