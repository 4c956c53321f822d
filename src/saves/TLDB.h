#pragma once

namespace ysmar::tldb {

// The client of the online save service ("TLDB/Net"): the entry points the menus and the
// slot lists call.
// TODO(TLDB): the client itself (login, listing, upload, download and their screens). Until
// it exists no request can be started, which the client reports as a connection failure.
class TLDB {
public:
    // From the in-game menu.
    static void openMenu();
    // From the save screen's "Upload Save" row.
    static void uploadSave();
    // From the load screen's "Download Save" row.
    static void downloadSave();
};

}  // namespace ysmar::tldb
