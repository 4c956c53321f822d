/*
 * Builds a container of two lit torches, at x 80 and x 240 on y 0.
 */
#include "world/Torches.h"

#include "world/Torch.h"

namespace ysmar::world {

std::shared_ptr<Torches> Torches::create() {
    auto torches = std::make_shared<Torches>();
    torches->addChild(Torch::create(80, 0));
    torches->addChild(Torch::create(240, 0));
    return torches;
}

}  // namespace ysmar::world
