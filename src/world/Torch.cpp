#include "world/Torch.h"

namespace ysmar::world {

Torch::Torch(double x, double y, bool isLit) : lit(isLit) {
    setX(x);
    setY(y);
    graphics().beginFill(lit ? 0xFFB040 : 0x604020);
    graphics().drawRect(6, 8, 5, 8);
    graphics().endFill();
}

std::shared_ptr<Torch> Torch::create(double x, double y, bool lit) {
    return std::make_shared<Torch>(x, y, lit);
}

}  // namespace ysmar::world
