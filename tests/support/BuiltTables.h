#pragma once

// Header only: the benchmarks read the built tables too, without the test support library.

#include <cstdlib>
#include <filesystem>

#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "platform/ByteArray.h"
#include "platform/Files.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

namespace ysmar::test {

// The built data folder as a benchmark finds it: data/ beside the bench folder, or under
// THALORIC_CONTENT_DIR when that is set.
inline std::filesystem::path benchDataDir() {
    if (const char* dir = std::getenv("THALORIC_CONTENT_DIR"); dir != nullptr && *dir != 0) {
        return std::filesystem::path(dir) / "data";
    }
    return platform::Files::programDirectory().parent_path() / "data";
}

// Reads the skill, spell, equipment and species tables of a built data folder, in the order
// the later ones look the earlier ones up. False, with nothing read, when the folder has no
// tables.
inline bool loadBuiltTables(const std::filesystem::path& data) {
    if (!platform::Files::exists(data / "skills")) {
        return false;
    }
    auto load = [&](const char* name, void (*init)(platform::ByteArray&)) {
        platform::ByteArray bytes(platform::Files::readFile(data / name));
        init(bytes);
    };
    load("skills", [](platform::ByteArray& b) { skill::Skill::init(b); });
    load("spells", [](platform::ByteArray& b) { skill::Spell::init(b); });
    load("equipment", [](platform::ByteArray& b) { Equipment::init(b); });
    load("followers", [](platform::ByteArray& b) { FollowerType::init(b); });
    return true;
}

}  // namespace ysmar::test
