#pragma once

#include <cstdint>
#include <vector>

namespace ysmar::test {

// The smallest follower record: species 5 under its own name, only the default weapons
// selected, experience 35, no bonuses, skills 10 and 11, all enabled (28 bytes).
inline const std::vector<std::uint8_t> kFollower28 = {
    0x00, 0x00,                             // name: the species' own
    0x00, 0x05,                             // species 5
    0xFE, 0x00, 0x00,                       // melee: one weapon (0), selection 0
    0xFE, 0x15, 0x00,                       // ranged: one weapon (21), selection 0
    0x00, 0x00, 0x00, 0x23,                 // experience 35
    0,    0,    0,    0,    0,    0, 0, 0,  // no bonuses
    0x02, 0x00, 0x0A, 0x00, 0x0B,           // skills 10 and 11
    0x0F,                                   // all enabled
};

}  // namespace ysmar::test
