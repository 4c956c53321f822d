/*
 * Reads, writes and applies the book records of the "data/books" catalogue. init reads records one
 * after another until no bytes remain and numbers each by its position. canLearn filters followers
 * by the bits of `types`, and use applies a book without checking anything. A record whose skill
 * is unknown stops loading with InvalidRecord.
 */
#include "model/Book.h"

#include <algorithm>

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/InvalidRecord.h"
#include "model/RecordText.h"
#include "platform/Assets.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "skill/Skill.h"

namespace ysmar {

using skill::Skill;

std::shared_ptr<Book> Book::read(platform::ByteArray& bytes, int id) {
    auto b = std::make_shared<Book>();
    // The field order here must match write: name, skill as a short, types as an int, cost as a
    // short.
    b->name = cleanRecordText(bytes.readUTF());
    b->id = id;
    b->skill = bytes.readShort();
    b->types = bytes.readInt();
    b->cost = bytes.readShort();
    if (!Skill::valid(b->skill)) {
        throw InvalidRecord("book " + std::to_string(id) + " teaches unknown skill " +
                            std::to_string(b->skill));
    }
    return b;
}

void Book::write(platform::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeShort(skill);
    bytes.writeInt(types);
    bytes.writeShort(cost);
}

void Book::init(platform::ByteArray& bytes) {
    std::vector<std::shared_ptr<Book>> loaded;
    for (int i = 0; bytes.bytesAvailable() > 0; ++i) {
        loaded.push_back(read(bytes, i));
    }
    // The catalogue is replaced only after every record has been read, so an InvalidRecord leaves
    // the previous list in place.
    list = std::move(loaded);
}

std::string Book::getDesc() const {
    // An invalid skill leaves the name empty, giving "Teaches a follower ."
    const std::string skillName = Skill::valid(skill) ? Skill::list[skill]->name : std::string();
    return "Teaches a follower " + skillName + ".";
}

bool Book::hasSkillType(const std::vector<int>& skillIds) const {
    return std::any_of(skillIds.begin(), skillIds.end(), [this](int id) {
        // Skills whose type is negative never count as a match.
        return Skill::valid(id) && Skill::list[id]->type >= 0 && admits(Skill::list[id]->type);
    });
}

bool Book::canLearn(const Follower& follower) const {
    const FollowerType& s = *follower.type;
    // A missing type becomes -1, which admits always rejects.
    const int t0 = s.types.empty() ? -1 : s.types[0];
    const int t1 = s.types.size() < 2 ? -1 : s.types[1];
    bool element = admits(t0) || (t1 != -1 && admits(t1)) || hasSkillType(s.skills);
    if (!element) {
        return false;
    }
    // The species' power selects a bit from 17 up, so power 2 needs bit 19.
    if (!admits(MARTIAL_BIT + s.power)) {
        return false;
    }
    // Arcane species also need at least as much mp as the skill's mana.
    if (s.power == FollowerType::ARCANE && Skill::valid(skill) && s.mp < Skill::list[skill]->mana) {
        return false;
    }
    // Non-warriors are admitted only when bit 20 is set.
    if (!admits(NON_WARRIOR_BIT) && !s.warrior) {
        return false;
    }
    // A follower that already knows the skill cannot learn it again.
    return std::find(follower.skills.begin(), follower.skills.end(), skill) == follower.skills.end();
}

void Book::use(Follower& follower, int slot, std::vector<int>& stock) const {
    // The book is taken from stock before the slot is checked, and an id outside `stock` leaves
    // the counts unchanged.
    if (id >= 0 && static_cast<std::size_t>(id) < stock.size()) {
        stock[static_cast<std::size_t>(id)] -= 1;
    }
    if (slot < 0) {
        platform::trace("Book::use: negative skill slot");
        return;
    }
    const auto i = static_cast<std::size_t>(slot);
    // A slot past either skill array leaves that array unchanged.
    if (i < follower.skills.size()) {
        follower.skills[i] = skill;
    }
    if (i < follower.orig_skills.size()) {
        follower.orig_skills[i] = skill;
    }
    Main::playSFX("holy");
}

void Book::init() {
    platform::ByteArray bytes(platform::Assets::getBytes("data/books"));
    init(bytes);
}

}  // namespace ysmar
