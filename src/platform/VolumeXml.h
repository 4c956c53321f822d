#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ysmar::platform {

// Reads the per-sound volume list "data/volume.xml":
//
//   <volumes>
//     <volume name="battle_st" value="80"/>
//     <volume name="Boss" value="65"/>
//   </volumes>
//
// Only the root element's children named `volume` count; one without a `name` or a
// `value` attribute is skipped, and other elements are ignored. The values are returned
// as written (percent, still text); the sound code converts them.
class VolumeXml {
public:
    struct Entry {
        std::string name;
        std::string value;
        bool operator==(const Entry&) const = default;
    };

    // The entries in document order (a later entry for a word is meant to win). Text that
    // is not well-formed XML gives no entries and a trace line.
    static std::vector<Entry> parse(std::string_view xml);
};

}  // namespace ysmar::platform
