#pragma once

#include <string>
#include <utility>
#include <vector>

#include "map/MapPoint.h"

namespace ysmar::map {

// The story confrontations of the overworld map.
// TODO(MapConfrontation): the confrontation points, their scripts and scripted fights come
// with the overworld map; for now the class holds the table of god names that dialogue
// and texts read.
class MapConfrontation : public MapPoint {
public:
    // The opponent shown: 0 the rival, 999 the three upper gods, k the god ysmar_names[k + 1].
    int ysmar;
    // The index of the point's story script.
    int _id;

    MapConfrontation(std::string name, std::string desc, int id, int ysmar, int x, int y)
        : MapPoint(std::move(name), std::move(desc), CONFRONTATION, x, y), ysmar(ysmar), _id(id) {}

    // 0 and 1 the rival of a male and of a female player; from 2 on, the god whose portrait
    // and speaker id is index + 10.
    static inline const std::vector<std::string> ysmar_names = {
        "Ryga",   "Ryus",        "Academy Head", "Lindi",        "Tak",          "Skull Spirit",
        "Sand Man", "Pia",       "Lia",          "Ell",          "Vysara",       "IceCream Man",
        "Water Master", "Ice Lord", "Boudri",    "Gnoll",        "Nimiah",       "Aia",
        "Rat Captain", "Lich",   "Crazy Gnoll",  "Goddess",      "Bogral",       "Death"};
};

}  // namespace ysmar::map
