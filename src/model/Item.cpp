/*
 * Reads and writes item records and runs an item's effect through the table built by ItemFunc.
 * init reads records until no bytes remain, numbering them from 0. It swaps the catalogue in only
 * after every record has been read, so a read that throws leaves the earlier list in place.
 */
#include "model/Item.h"

#include "model/ItemFunc.h"
#include "model/RecordText.h"
#include "platform/Assets.h"
#include "platform/Trace.h"

namespace ysmar {

// Indexed by item id; slots that ItemFunc::table leaves unassigned hold empty functions.
std::vector<Item::UseFunc> Item::use_func = ItemFunc::table();

std::shared_ptr<Item> Item::read(platform::ByteArray& bytes, int id) {
    auto item = std::make_shared<Item>();
    item->name = cleanRecordText(bytes.readUTF());
    item->desc = cleanRecordText(bytes.readUTF());
    item->id = id;
    item->target = bytes.readByte();
    item->cost = bytes.readShort();
    return item;
}

void Item::write(platform::ByteArray& bytes) const {
    bytes.writeUTF(name);
    bytes.writeUTF(desc);
    bytes.writeByte(target);
    bytes.writeShort(cost);
}

void Item::init(platform::ByteArray& bytes) {
    std::vector<std::shared_ptr<Item>> loaded;
    for (int i = 0; bytes.bytesAvailable() > 0; ++i) {
        loaded.push_back(read(bytes, i));
    }
    list = std::move(loaded);
}

// An id outside the table, or one whose slot is empty, is traced and counts as not used, so the
// caller leaves the stock alone.
bool Item::use(const std::shared_ptr<Follower>& follower) const {
    if (id < 0 || static_cast<std::size_t>(id) >= use_func.size() ||
        !use_func[static_cast<std::size_t>(id)]) {
        platform::trace("Item::use: no effect for item " + std::to_string(id));
        return false;
    }
    return use_func[static_cast<std::size_t>(id)](follower, id);
}

void Item::init() {
    platform::ByteArray bytes(platform::Assets::getBytes("data/items"));
    init(bytes);
}

}  // namespace ysmar
