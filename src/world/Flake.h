#pragma once

namespace ysmar::world {

// One falling snowflake: its place, its direction of fall (0 straight down), opacity and size.
struct Flake {
    double x = 0;
    double y = 0;
    double ang = 0;
    double alpha = 0;
    double radius = 0;
};

}  // namespace ysmar::world
