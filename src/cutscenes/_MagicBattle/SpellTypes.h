#pragma once

#include "platform/Sprite.h"

#include <array>
#include <memory>
#include <vector>

namespace ysmar {
class FollowerType;
}

namespace ysmar::cutscenes {
class MagicBattle;
}

namespace ysmar::cutscenes::_MagicBattle {

// The duel's row of eight element buttons, and the choice of the elements it offers.
class SpellTypes : public platform::Sprite {
public:
    // Every element but the last ("Shard") can be offered.
    static constexpr int POOL = 16;
    static constexpr int OFFER = 8;

    std::weak_ptr<MagicBattle> battle;

    explicit SpellTypes(std::weak_ptr<MagicBattle> battle);

    // Offers eight elements against a species and rebuilds the buttons; returns the best
    // step on offer (0 when none steps above 0) and the element Ell casts.
    virtual std::array<int, 2> setType(const FollowerType& species);
    // The offered elements in button order.
    std::vector<int> offered() const;

    // The offer alone: the elements in ascending order, the best step and Ell's element.
    struct Offer {
        std::vector<int> elements;
        int best = 0;
        int ellType = 0;
    };
    static Offer chooseOffer(const FollowerType& species);

    static bool compareI(int a, int b) { return a < b; }
};

}  // namespace ysmar::cutscenes::_MagicBattle
