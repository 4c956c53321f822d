/*
 * Builds the darkness overlay's mask. The whole screen starts black, the shared light image is
 * stamped at every lit torch found among the view's upper sprites, and the image's blue level then
 * becomes the mask's transparency. create ties redraws to the "updatePos" event through a weak
 * pointer. update works out the view's corner from the sprite itself or from its parent, depending
 * on addUpdate.
 */
#include "world/quest/Darkness.h"

#include "platform/Matrix.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"

namespace ysmar::world::quest {

Darkness::Darkness(const std::shared_ptr<AreaRenderer>& area, bool addUpdate)
    : image_(std::make_shared<platform::BitmapData>(WIDTH, HEIGHT, true, 0xFF000000u)),
      area_(area),
      addUpdate_(addUpdate) {
    // The light image is static, so it loads at most once, when the first overlay is made.
    if (!light) {
        light = Main::loadImage("data/torch-light.png", 240, 196);
    }
}

std::shared_ptr<Darkness> Darkness::create(const std::shared_ptr<AreaRenderer>& area, bool addUpdate) {
    auto d = std::make_shared<Darkness>(area, addUpdate);
    if (addUpdate) {
        // The listener holds a weak pointer because a strong one, stored in d's own listener list,
        // would keep d alive forever.
        std::weak_ptr<Darkness> weak = d;
        d->addEventListener("updatePos", [weak](platform::Event& e) {
            if (auto self = weak.lock()) {
                self->updatePos(e);
            }
        });
    }
    return d;
}

void Darkness::updatePos(platform::Event& /*e*/) {
    update();
}

void Darkness::update() {
    const platform::Rectangle r(0, 0, WIDTH, HEIGHT);
    image_->fillRect(r, 0xFF000000u);
    double ox = x(), oy = y();
    // Without addUpdate this sprite sits inside an owner, and the owner's position is the view's
    // corner.
    if (!addUpdate_) {
        auto p = parent();
        ox = p ? p->x() : 0;
        oy = p ? p->y() : 0;
    }
    // These offsets shift each stamp up and left by about half of the 240 by 196 light image, so
    // the light centres on the torch.
    ox += 119.5;
    oy += 98;
    auto area = area_.lock();
    if (area && area->above && light) {
        const auto& above = *area->above;
        for (int i = 0; i < above.numChildren(); ++i) {
            auto c = std::dynamic_pointer_cast<platform::Sprite>(above.getChildAt(i));
            if (!c) {
                continue;
            }
            // A torch sprite's first two children are skipped; a later child that has children of
            // its own counts as a lit flame.
            for (int k = 2; k < c->numChildren(); ++k) {
                auto g = std::dynamic_pointer_cast<platform::Sprite>(c->getChildAt(k));
                if (!g || g->numChildren() == 0) {
                    continue;  // an unlit torch or a plain glow
                }
                // The torch's position in the view is the child's offset plus its parent's
                // position, minus the shifted corner.
                const platform::Matrix m(1, 0, 0, 1, g->x() + c->x() - ox, g->y() + c->y() - oy);
                image_->draw(*light, &m);
            }
        }
    }
    // Brightness becomes transparency: black with alpha 255 - blue, in one pass.
    std::uint32_t* px = image_->pixels();
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        // For example, blue 255 (full light) gives alpha 0 and shows the area, while blue 0 gives
        // solid black.
        px[i] = static_cast<std::uint32_t>(255 - (px[i] & 0xFF)) << 24;
    }
    graphics().clear();
    graphics().beginBitmapFill(image_);
    graphics().drawRect(0, 0, WIDTH, HEIGHT);
    graphics().endFill();
}

}  // namespace ysmar::world::quest
