#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ByteArray.h"

namespace ysmar {

class Follower;

// A book of the catalogue "data/books": it teaches one skill to followers admitted by its mask.
class Book {
public:
    // Bits of `types` after the 17 element bits.
    static constexpr int MARTIAL_BIT = 17;
    static constexpr int NON_WARRIOR_BIT = 20;

    std::string name;
    int id = 0;
    int skill = 0;  // the skill taught
    int types = 0;  // bits 0-16 elements, 17-19 powers, 20 non-warriors admitted
    int cost = 0;

    static std::shared_ptr<Book> read(platform::ByteArray& bytes, int id);
    void write(platform::ByteArray& bytes) const;

    static inline std::vector<std::shared_ptr<Book>> list;
    // Replaces the catalogue by every record of the bytes ("data/books").
    static void init(platform::ByteArray& bytes);
    // Loads the catalogue from the asset "data/books" (called once at start-up).
    static void init();

    // "Teaches a follower <skill name>."
    std::string getDesc() const;
    // Whether one of the skills has an element (0 or more) admitted by the mask.
    bool hasSkillType(const std::vector<int>& skillIds) const;
    // Whether the follower (by its current species) may learn this book's skill.
    bool canLearn(const Follower& follower) const;
    // Teaches the skill into the given slot, takes one book from `stock` (the player's count
    // per book) and plays "holy". Checks nothing: ask canLearn first.
    void use(Follower& follower, int slot, std::vector<int>& stock) const;

    const std::string& toString() const { return name; }

private:
    bool admits(int bit) const {
        return bit >= 0 && bit < 32 && ((static_cast<unsigned>(types) >> bit) & 1u);
    }
};

}  // namespace ysmar
