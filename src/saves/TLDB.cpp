#include "saves/TLDB.h"

#include "saves/SaveGame.h"

namespace ysmar::tldb {

namespace {

void unreachable() {
    ui::SaveGame::notice("Unable to connect to TLDB/Net", 0);
}

}  // namespace

void TLDB::openMenu() {
    unreachable();
}

void TLDB::uploadSave() {
    unreachable();
}

void TLDB::downloadSave() {
    unreachable();
}

}  // namespace ysmar::tldb
