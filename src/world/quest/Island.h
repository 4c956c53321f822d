#pragma once

#include <memory>
#include <vector>

namespace ysmar::world::quest {

class Quest;

// A clearing of an island maze as a node of the tree that joins the clearings: its centre
// (the mean of its cells, or the start cell for a root) and the islands hung below it. The
// woods and the sacred fields gather their islands into such trees and lay one path from
// each island to its parent.
class Island : public std::enable_shared_from_this<Island> {
public:
    double cx;
    double cy;
    // Null until the first island is attached: null means leaf. An empty list is no leaf.
    std::unique_ptr<std::vector<std::shared_ptr<Island>>> children;
    std::weak_ptr<Island> parent;

    Island(double x, double y) : cx(x), cy(y) {}
    virtual ~Island() = default;

    virtual bool isLeaf() const { return !children; }
    // The node of this subtree nearest to island by Manhattan distance between centres; ties
    // keep the node met first (this node, then the children in order, depth first).
    virtual std::shared_ptr<Island> closest(const Island& island);
    // Hangs island below the node of this subtree nearest to it.
    virtual void insert(const std::shared_ptr<Island>& island);
    // Lays the paths of this subtree through the quest's path search: from the start cell (a
    // root) or the parent's centre cell to this centre cell, then the children in order; a
    // leaf records a road head at its centre cell.
    virtual void createPaths(Quest& quest, const Island* parentIsland);

    // Orders islands by decreasing centre x (east to west).
    static bool sortX(const std::shared_ptr<Island>& a, const std::shared_ptr<Island>& b) { return b->cx < a->cx; }
    // The cell that holds a centre.
    static int cellOf(double c);
};

}  // namespace ysmar::world::quest
