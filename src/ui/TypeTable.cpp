#include "ui/TypeTable.h"

#include "model/EType.h"
#include "shell/Main.h"

namespace ysmar::ui {

TypeTable::TypeTable() : ScrollList(288, 288, true) {
    auto& g = inner_->graphics();
    std::vector<double> tiles;
    for (int r = 0; r < EType::N_TYPE; ++r) {
        tiles.insert(tiles.end(), {0.5, 16.0 * r + 16.5, double(15 + r)});
        tiles.insert(tiles.end(), {16.0 * r + 16.5, 0.5, double(15 + r)});
        for (int c = 0; c < EType::N_TYPE; ++c) {
            const double v = EType::damage_table[r][c];
            if (v > 1.1 || v < 0.9) {
                tiles.insert(tiles.end(), {16.0 * c + 16.5, 16.0 * r + 16.5, v > 1.1 ? 14.0 : 13.0});
            }
        }
    }
    Main::drawCore(g, tiles);
}

}  // namespace ysmar::ui
