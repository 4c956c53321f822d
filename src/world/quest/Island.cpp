/*
 * Builds the trees of an island maze and lays their paths. insert hangs a new island under the
 * nearest node of a subtree, found depth first by Manhattan distance between centres. createPaths
 * walks a tree from its root, asking the quest for a path from the parent's centre cell (the start
 * cell for a root) to each island, and records a road head at each leaf when the quest has events.
 */
#include "world/quest/Island.h"

#include <cmath>

#include "world/content/Events.h"
#include "world/quest/Quest.h"

namespace ysmar::world::quest {

namespace {

double manhattan(const Island& a, const Island& b) {
    return std::abs(a.cx - b.cx) + std::abs(a.cy - b.cy);
}

}  // namespace

int Island::cellOf(double c) {
    // Rounds half up: 3.5 gives 4, 3.49 gives 3, -0.5 gives 0.
    return static_cast<int>(std::floor(c + 0.5));
}

std::shared_ptr<Island> Island::closest(const Island& island) {
    auto best = shared_from_this();
    if (!children) {
        return best;
    }
    // A node counts itself first, and a child's best replaces it only when strictly nearer.
    double bestDistance = manhattan(*this, island);
    for (const auto& child : *children) {
        auto candidate = child->closest(island);
        const double d = manhattan(*candidate, island);
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

void Island::insert(const std::shared_ptr<Island>& island) {
    auto p = closest(*island);
    if (!p->children) {
        p->children = std::make_unique<std::vector<std::shared_ptr<Island>>>();
    }
    island->parent = p;
    p->children->push_back(island);
}

void Island::createPaths(Quest& quest, const Island* parentIsland) {
    const int sx = parentIsland ? cellOf(parentIsland->cx) : quest.startX();
    const int sy = parentIsland ? cellOf(parentIsland->cy) : quest.startY();
    const int ex = cellOf(cx);
    const int ey = cellOf(cy);
    if (sx != ex || sy != ey) {
        quest.pathfind(sx, sy, ex, ey);
    }
    // Only a null list counts as a leaf here: an empty one loops over nothing and records no head.
    if (children) {
        for (const auto& child : *children) {
            child->createPaths(quest, this);
        }
    } else if (quest.events) {
        quest.events->placeHead(quest, ex, ey);
    }
}

}  // namespace ysmar::world::quest
