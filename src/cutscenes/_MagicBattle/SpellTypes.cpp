/*
 * Chooses which eight of the sixteen offerable elements the duel's button row shows against a
 * species, and builds that row. chooseOffer ranks elements by the log step of their modifier on
 * the species. setType turns the sorted offer into buttons 32 pixels apart, and offered() reads
 * the elements back from the buttons.
 */
#include "cutscenes/_MagicBattle/SpellTypes.h"

#include "cutscenes/MagicBattle.h"
#include "cutscenes/_MagicBattle/TypeButton.h"
#include "model/EType.h"
#include "model/FollowerType.h"
#include "platform/Random.h"

#include <algorithm>
#include <numeric>

namespace ysmar::cutscenes::_MagicBattle {

namespace {

// Takes the entry at `at` out of the pool: the last entry moves into its place.
int takeOut(std::vector<int>& pool, std::size_t at) {
    // Runs in constant time but does not keep the pool's order; the offer is sorted at the end
    // anyway.
    const int v = pool[at];
    pool[at] = pool.back();
    pool.pop_back();
    return v;
}

}  // namespace

SpellTypes::SpellTypes(std::weak_ptr<MagicBattle> battle) : battle(std::move(battle)) {}

SpellTypes::Offer SpellTypes::chooseOffer(const FollowerType& species) {
    std::vector<int> pool(POOL);
    std::iota(pool.begin(), pool.end(), 0);
    auto step = [&](int e) { return MagicBattle::_logI(EType::getMod(e, species)); };

    Offer offer;
    int firstBest = 0;
    for (int k = 0; k < OFFER && !pool.empty(); ++k) {
        // The best element first, then (unless that one stepped exactly 1) the best of
        // those stepping at most 1; the rest are the weakest the pool holds.
        const bool highest = k == 0 || (k == 1 && firstBest != 1);
        // Ties go to a coin flip against the entry held so far. In the weakest mode only steps
        // below 1 win outright, and if every remaining step is above 1 the pick stays at index 0.
        int best = highest ? -1 : 1;
        std::size_t pick = 0;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const int s = step(pool[i]);
            // For example, a first pick stepping 2 makes the second pick the best of those
            // stepping 1 or less. If every element left steps more than 1, none qualifies and
            // index 0 is taken.
            if (highest && k == 1 && s > 1) {
                continue;
            }
            if (highest ? s > best : s < best) {
                pick = i;
                best = s;
            } else if (s == best && platform::Random::next() < 0.5) {
                pick = i;
            }
        }
        const int element = takeOut(pool, pick);
        offer.elements.push_back(element);
        if (k == 0) {
            firstBest = best;
        }
        // A highest pick stepping 0 or less leaves best at 0 and ellType at element 0.
        if (highest && best > offer.best) {
            offer.best = best;
            offer.ellType = element;
        }
    }
    std::sort(offer.elements.begin(), offer.elements.end(), compareI);
    return offer;
}

std::array<int, 2> SpellTypes::setType(const FollowerType& species) {
    removeChildren();
    const Offer offer = chooseOffer(species);
    auto self = std::static_pointer_cast<SpellTypes>(shared_from_this());
    for (std::size_t i = 0; i < offer.elements.size(); ++i) {
        auto button = TypeButton::create(self, offer.elements[i]);
        button->setX(32.0 * static_cast<double>(i));
        addChild(button);
    }
    return {offer.best, offer.ellType};
}

std::vector<int> SpellTypes::offered() const {
    std::vector<int> out;
    for (const auto& child : children()) {
        if (auto b = std::dynamic_pointer_cast<TypeButton>(child)) {
            out.push_back(b->type);
        }
    }
    return out;
}

}  // namespace ysmar::cutscenes::_MagicBattle
