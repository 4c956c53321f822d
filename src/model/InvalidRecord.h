#pragma once

#include <stdexcept>
#include <string>

namespace ysmar {

// Thrown by the record readers when a record is whole but names something that does not
// exist: a species, skill, spell or weapon id outside its table, an appearance option past
// its list, a weapon selection past the end of its list. Records come from save files,
// imports and downloads, so a loader catches this (and platform::EOFError for a record cut
// short) and reports the file as unreadable instead of building a broken follower.
class InvalidRecord : public std::runtime_error {
public:
    explicit InvalidRecord(const std::string& what) : std::runtime_error("invalid record: " + what) {}
};

}  // namespace ysmar
