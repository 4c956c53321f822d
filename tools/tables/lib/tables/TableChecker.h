#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ByteArray.h"
#include "tables/ContentTables.h"

namespace ysmar::tables {

// The rules the game relies on that a data table can break: counts and order, the names and
// roles the code looks up, every id a fixed table or script names, text that fits the boxes
// showing it, the tile catalogue's order, and the event ids an area can store. Shared by the
// content build (which refuses to write broken tables) and the content test.
class TableChecker {
public:
    // Largest event id a cell can store (the byte holds id + 1).
    static constexpr int MAX_EVENT_ID = 254;

    // Every problem found, one line each; empty when the tables are sound.
    static std::vector<std::string> check(const ContentTables& tables);

    // The largest number of items + weapons + books that every area can still number
    // (254 minus the busiest area's other events), and the area that sets it.
    struct Budget {
        int allowed = 0;
        int used = 0;
        std::string tightestArea;
    };
    static Budget eventBudget(const ContentTables& tables);

    // Reads each built file back through the game's own readers and writes it again; any
    // difference, a count that differs from the tables, or a reader that refuses the file is
    // a problem. The game's catalogues are left holding the built tables.
    static std::vector<std::string> checkRoundTrip(const ContentTables& tables,
                                                   const std::map<std::string, platform::ByteArray>& files);

    // Text rules of the boxes: a description shown in two lines of 24 (cut at a blank at or
    // before column 24), and a species description word-wrapped at 16 columns.
    static bool fitsTwoLines(const std::string& text);
    static int wrappedLines16(const std::string& text);
};

}  // namespace ysmar::tables
