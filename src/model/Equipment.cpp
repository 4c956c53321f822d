/*
 * Loads the weapon catalogue from a byte stream into the static list, reading records one after
 * another until the bytes run out, each entry's id being its position in the stream. read and
 * write handle one record with the same field order, and get finds entries by id with a range
 * check.
 */
#include "model/Equipment.h"

#include "model/InvalidRecord.h"
#include "model/RecordText.h"
#include "platform/Assets.h"

namespace ysmar {

std::shared_ptr<Equipment> Equipment::read(platform::ByteArray& bytes, int id) {
    // The record's field order differs from the declaration order.
    auto e = std::make_shared<Equipment>();
    e->name = cleanRecordText(bytes.readUTF());
    e->desc = cleanRecordText(bytes.readUTF());
    e->id = id;
    e->type = bytes.readByte();
    e->range = bytes.readByte();
    e->recharge = bytes.readByte();
    e->stun = bytes.readByte();
    // Any byte other than 1 reads as melee; write stores only 1 or 0.
    e->ranged = bytes.readByte() == 1;
    e->damage = bytes.readFloat();
    e->projectile = bytes.readByte();
    e->cost = bytes.readShort();
    return e;
}

void Equipment::write(platform::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeUTF(desc);
    bytes.writeByte(type);
    bytes.writeByte(range);
    bytes.writeByte(recharge);
    bytes.writeByte(stun);
    bytes.writeByte(ranged ? 1 : 0);
    // damage is held as a double but stored as a float, so a value a float cannot hold exactly
    // comes back rounded after a write and read.
    bytes.writeFloat(static_cast<float>(damage));
    bytes.writeByte(projectile);
    bytes.writeShort(cost);
}

void Equipment::init(platform::ByteArray& bytes) {
    std::vector<std::shared_ptr<Equipment>> loaded;
    // The i-th record gets id i, so get(id) returns the record read at that position.
    for (int i = 0; bytes.bytesAvailable() > 0; ++i) {
        loaded.push_back(read(bytes, i));
    }
    // The list is replaced only after every record has been read, so if a record fails to read,
    // the exception leaves the previous catalogue in place.
    list = std::move(loaded);
}

const std::shared_ptr<Equipment>& Equipment::get(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) {
        throw InvalidRecord("weapon id " + std::to_string(id) + " is not in the equipment table");
    }
    return list[static_cast<std::size_t>(id)];
}

void Equipment::init() {
    platform::ByteArray bytes(platform::Assets::getBytes("data/equipment"));
    init(bytes);
}

}  // namespace ysmar
