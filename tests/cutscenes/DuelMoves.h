#pragma once

// The magic duel as a player sees it: the offered element buttons, how hard each hits the
// species shown, and the best of them.

#include "cutscenes/MagicBattle.h"
#include "cutscenes/_MagicBattle/SpellTypes.h"
#include "cutscenes/_MagicBattle/TypeButton.h"
#include "model/EType.h"
#include "platform/Point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace ysmar::test {

// The button of an offered element; null when it is not offered.
inline std::shared_ptr<cutscenes::_MagicBattle::TypeButton> duelButton(const cutscenes::MagicBattle& duel,
                                                                        int element) {
    for (const auto& child : duel.spells->children()) {
        auto b = std::dynamic_pointer_cast<cutscenes::_MagicBattle::TypeButton>(child);
        if (b && b->type == element) {
            return b;
        }
    }
    return nullptr;
}

// How many steps an element scores against the species shown.
inline int duelStep(const cutscenes::MagicBattle& duel, int element) {
    return cutscenes::MagicBattle::_logI(EType::getMod(element, *duel.type));
}

// The offered element with the highest step, and with the lowest.
inline int bestOffered(const cutscenes::MagicBattle& duel) {
    const auto offer = duel.spells->offered();
    return *std::max_element(offer.begin(), offer.end(),
                             [&](int a, int b) { return duelStep(duel, a) < duelStep(duel, b); });
}
inline int worstOffered(const cutscenes::MagicBattle& duel) {
    const auto offer = duel.spells->offered();
    return *std::min_element(offer.begin(), offer.end(),
                             [&](int a, int b) { return duelStep(duel, a) < duelStep(duel, b); });
}

// Presses an offered element, drags it to a stage point and lets go, a frame at each step.
template <class Host, class Frames>
void dragElement(Host& host, Frames frames, const cutscenes::MagicBattle& duel, int element, platform::Point to) {
    auto b = duelButton(duel, element);
    ASSERT_TRUE(b) << "element " << element << " is not offered";
    const auto from = b->localToGlobal({16, 16});
    host.mouseDown(from.x, from.y);
    frames(1);
    host.mouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
    host.mouseMove(to.x, to.y);
    frames(1);
    host.mouseUp(to.x, to.y);
    frames(1);
}

}  // namespace ysmar::test
