#pragma once

#include <string>
#include <vector>

namespace ysmar::world {

// The tips of the signposts.
// TODO(Sign): the tips' texts and their dialogue; until then a sign shows nothing.
class Sign {
public:
    static inline std::vector<std::string> list;
    static void display(int tip);
};

}  // namespace ysmar::world
