#include "world/Sign.h"

namespace ysmar::world {

void Sign::display(int /*tip*/) {}

}  // namespace ysmar::world
