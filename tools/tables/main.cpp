// The table builder of the content build:
//
//   thaloric-tables build <content/tables folder> <content folder>
//       checks every data table and writes data/skills, data/spells, data/followers,
//       data/items, data/equipment, data/books and data/tiles; refuses broken tables.
//   thaloric-tables manifest <content folder>
//       writes the asset list of everything under data/ and sound/.
#include <iostream>
#include <string>

#include "platform/Files.h"
#include "tables/ContentTables.h"
#include "tables/Manifest.h"
#include "tables/TableChecker.h"

namespace {

using namespace ysmar;

// Writes nothing unless both the table check and the round-trip check come back empty, so a broken
// table never leaves partial output in the content folder.
int build(const std::filesystem::path& sources, const std::filesystem::path& content) {
    const auto tables = tables::ContentTables::load(sources);
    auto problems = tables::TableChecker::check(tables);
    if (problems.empty()) {
        const auto files = tables.build();
        // This replaces the earlier empty list, so the report below lists problems from whichever
        // stage failed first.
        problems = tables::TableChecker::checkRoundTrip(tables, files);
        if (problems.empty()) {
            for (const auto& [path, bytes] : files) {
                // Paths such as data/skills are relative to the content folder and may name
                // subfolders that do not exist yet.
                platform::Files::createDirectory((content / path).parent_path());
                platform::Files::writeFile(content / path, bytes.bytes());
            }
            // The budget is only reported here; the check above has already enforced it.
            const auto budget = tables::TableChecker::eventBudget(tables);
            std::cout << "data tables: " << tables.skills.size() << " skills, " << tables.spells.size()
                      << " spells, " << tables.followers.size() << " species, " << tables.items.size()
                      << " items, " << tables.equipment.size() << " weapons, " << tables.books.size()
                      << " books, " << tables.tiles.size() << " tiles; floor objects " << budget.used
                      << " of " << budget.allowed << " event ids (" << budget.tightestArea << ")\n";
            return 0;
        }
    }
    // Reached when either check fails; exits with 1 after listing every problem.
    std::cerr << "The data tables in " << sources.string() << " are broken:\n";
    for (const auto& p : problems) {
        std::cerr << "  " << p << "\n";
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // With no arguments the mode is empty, which matches neither branch and falls through to the
    // usage text.
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "build" && argc == 4) {
            return build(argv[2], argv[3]);
        }
        if (mode == "manifest" && argc == 3) {
            const std::filesystem::path content = argv[2];
            ysmar::platform::Files::writeFile(content / "manifest", ysmar::tables::Manifest::build(content));
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "thaloric-tables: " << e.what() << "\n";
        return 1;
    }
    // An unknown mode or wrong argument count exits with 2, apart from the failures above.
    std::cerr << "usage: thaloric-tables build <tables folder> <content folder>\n"
                 "       thaloric-tables manifest <content folder>\n";
    return 2;
}
