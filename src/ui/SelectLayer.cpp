/*
 * Builds a pick list for one appearance layer. options() decides which option numbers are offered.
 * The list height is the option count times ITEM. created() adds one row per option, with the
 * layer picture and the option name. A click reports (layer, option) without closing the list.
 */
#include "ui/SelectLayer.h"

#include "model/CustomFollower.h"
#include "shell/Main.h"
#include "ui/PickList.h"
#include "ui/Text.h"

namespace ysmar::ui {

// For an unknown layer the result is empty. RACE offers 0 to n-1, one per name. Other layers offer
// 0 for "None" and 1 to n, naming option o with names[o-1]. BOTTOM is limited by race: races 4 and
// 5 get 5 to 8, races 6 to 9 get 1 to 4, and any other race gets 9 to n. Each BOTTOM list also
// includes 0.
std::vector<int> SelectLayer::options(int layer, int race) {
    std::vector<int> out;
    if (layer < 0 || layer >= CustomFollower::N_LAYERS) {
        return out;
    }
    int n = static_cast<int>(CustomFollower::layers[layer].size());
    if (layer == CustomFollower::RACE) {
        for (int o = 0; o < n; ++o) {
            out.push_back(o);
        }
    } else if (layer == CustomFollower::BOTTOM) {
        out.push_back(0);
        if (race == 4 || race == 5) {
            out.insert(out.end(), {5, 6, 7, 8});
        } else if (race >= 6 && race <= 9) {
            out.insert(out.end(), {1, 2, 3, 4});
        } else {
            for (int o = 9; o <= n; ++o) {
                out.push_back(o);
            }
        }
    } else {
        // The bound is inclusive because option 0 adds one entry before the names.
        for (int o = 0; o <= n; ++o) {
            out.push_back(o);
        }
    }
    return out;
}

// options() is evaluated twice, once for the base height and once for the stored list. Both calls
// take the same arguments.
SelectLayer::SelectLayer(int layer, std::function<void(int, int)> onSelect, int race)
    : ScrollList(WIDTH, ITEM * static_cast<int>(options(layer, race).size()), true),
      layer_(layer),
      onSelect_(std::move(onSelect)),
      options_(options(layer, race)) {}

void SelectLayer::created() {
    resize(ITEM * static_cast<int>(options_.size()));
    // The layer-0 names are a fallback for an invalid layer. In that case options_ is empty and
    // the loop never reads them.
    const auto& names = layer_ >= 0 && layer_ < CustomFollower::N_LAYERS ? CustomFollower::layers[layer_]
                                                                          : CustomFollower::layers[0];
    for (std::size_t i = 0; i < options_.size(); ++i) {
        int option = options_[i];
        auto row = PickList::addRow(*this, WIDTH, ITEM, static_cast<int>(i), [this, option] {
            markReported();
            if (auto report = onSelect_) {
                report(layer_, option);
            }
        });
        int image = CustomFollower::_getLayerImage(layer_, option);
        // An image of -1 means the option has no picture.
        if (image != -1) {
            auto picture = std::make_shared<platform::Sprite>();
            picture->setX(3);
            picture->setY(3);
            Main::drawCoreRev(picture->graphics(), image, 0.5, 0.5);
            row->addChild(picture);
        }
        std::string name;
        if (layer_ == CustomFollower::RACE) {
            // Options past the end of the names get an empty label.
            name = static_cast<std::size_t>(option) < names.size() ? names[option] : "";
        } else if (option == 0) {
            name = "None";
        } else {
            name = static_cast<std::size_t>(option - 1) < names.size() ? names[option - 1] : "";
        }
        row->addChild(Text::label(name, 40, 14));
    }
    setX(x() - 43.5);
    std::string title = layer_ >= 0 && layer_ < CustomFollower::N_LAYERS
                            ? CustomFollower::LAYER_NAMES[layer_] + ":"
                            : std::string(":");
    PickList::addTitle(*this, WIDTH, title);
}

}  // namespace ysmar::ui
