/*
 * Builds a dancer from a species' picture drawn twice, once facing one way and once mirrored, with
 * one of the two hidden at random. Every PERIOD frames of Main::ct counted from stCt it swaps
 * which picture shows. create adds both pictures as children once the dancer is owned by a shared
 * pointer.
 */
#include "world/quest/FollowerDance.h"

#include <vector>

#include "model/CustomFollower.h"
#include "model/FollowerType.h"
#include "platform/Random.h"
#include "shell/Main.h"

namespace ysmar::world::quest {

FollowerDance::FollowerDance(double x, double y, int speciesId) {
    setX(x);
    setY(y);
    const auto& s = FollowerType::get(speciesId);
    left = std::make_shared<platform::Sprite>();
    right = std::make_shared<platform::Sprite>();
    // A species with its own image draws it through drawCustom and drawRev; any other uses core
    // picture id + 48. An unknown species leaves both pictures blank.
    if (s && s->image) {
        std::vector<double> list;
        CustomFollower::drawCustom(0.5, 0.5, list, s->image->bottom, s->image->top);
        Main::drawCore(left->graphics(), list);
        s->image->drawRev(right->graphics(), 0.5, 0.5);
    } else if (s) {
        Main::drawCore(left->graphics(), {0.5, 0.5, static_cast<double>(s->id + 48)});
        Main::drawCoreRev(right->graphics(), s->id + 48, 0.5, 0.5);
    }
    if (platform::Random::next() < 0.5) {
        left->setVisible(false);
    } else {
        right->setVisible(false);
    }
}

std::shared_ptr<FollowerDance> FollowerDance::create(double x, double y, int speciesId) {
    auto dancer = std::make_shared<FollowerDance>(x, y, speciesId);
    dancer->addChild(dancer->left);
    dancer->addChild(dancer->right);
    return dancer;
}

void FollowerDance::enter_frame(platform::Event& /*e*/) {
    // With stCt = 100 the swaps fall on frames 120, 140 and so on, whatever frame this dancer
    // began on.
    if ((Main::ct - stCt) % PERIOD != 0) {
        return;
    }
    const bool leftShown = left->visible();
    left->setVisible(!leftShown);
    // Right takes left's old visibility, so exactly one picture stays shown.
    right->setVisible(leftShown);
}

}  // namespace ysmar::world::quest
