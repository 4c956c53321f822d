#include "world/Torch.h"

namespace ysmar {

Torch::Torch(double x, double y, bool isLit) : lit(isLit) {
    setX(x);
    setY(y);
    graphics().beginFill(lit ? 0xFFB040 : 0x604020);
    graphics().drawRect(6, 8, 5, 8);
    graphics().endFill();
}

}  // namespace ysmar
