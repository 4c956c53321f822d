#pragma once

#include <string>
#include <vector>

namespace ysmar::world {

// The signposts' tips. A sign shows one tip and, once read, turns to the next (the area does
// the turning); the number of tips also sets how many signs the first areas carry.
class Sign {
public:
    static const std::vector<std::string> list;
    // Characters per line of a tip's box.
    static constexpr int WIDTH = 30;

    // Shows tip id in a dialogue box added straight to the shell's inner layer.
    static void display(int id);
    // The tip after tip id, wrapping to the first.
    static int next(int id) { return (id + 1) % static_cast<int>(list.size()); }
};

}  // namespace ysmar::world
