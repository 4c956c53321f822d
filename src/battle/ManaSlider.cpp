#include "battle/ManaSlider.h"

#include "model/Ysmar.h"
#include "ui/Text.h"

namespace ysmar {

ManaSlider::ManaSlider(std::shared_ptr<Ysmar> ysmar, int width) : WIDTH(width), ysmar(std::move(ysmar)) {
    setX(7);
    setY(172);
    bar = std::make_shared<platform::Sprite>();
    thumb = std::make_shared<platform::Sprite>();
}

std::shared_ptr<ManaSlider> ManaSlider::create(std::shared_ptr<Ysmar> ysmar, int width) {
    auto s = std::make_shared<ManaSlider>(std::move(ysmar), width);
    s->addChild(s->bar);
    s->addChild(s->thumb);
    s->update();
    return s;
}

void ManaSlider::update() {}

void ManaSlider::drag(platform::MouseEvent&) {}

void ManaSlider::end_drag(platform::MouseEvent&) {}

}  // namespace ysmar
