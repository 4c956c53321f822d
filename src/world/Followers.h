#pragma once

#include <functional>
#include <memory>

namespace ysmar::world {

// The party walker over an area view. Only its pending bump action is here yet; the
// walker itself comes with the area views.
class Followers {
public:
    // The one-shot action for the cell the party walks into: taken and cleared before it
    // runs, with the walker, the cell's x and y and its cell word. Escape with no window
    // open runs it with (null, 0, 0, 0).
    using BumpHandler = std::function<void(const std::shared_ptr<Followers>&, int, int, int)>;
    static inline BumpHandler onBump;
};

}  // namespace ysmar::world
