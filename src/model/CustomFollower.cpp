/*
 * Packs the nine appearance layers of a custom species into two ints, names their options and maps
 * them to tiles of the core sheet. Option 0 means "None" on every layer except the race, which has
 * no "None" choice. On the sheet, one base-body tile comes first, followed by each layer's list in
 * layer order. layerStart and drawCustom's running counter must compute the same offsets. read
 * keeps a record only when isValid passes.
 */
#include "model/CustomFollower.h"

#include "model/InvalidRecord.h"
#include "shell/Main.h"

namespace ysmar {

const std::array<std::string, CustomFollower::N_LAYERS> CustomFollower::LAYER_NAMES = {
    "Behind", "Race", "Bottom", "Top", "Beard", "Hair", "Hat", "Right Hand", "Left Hand"};

const std::array<std::vector<std::string>, CustomFollower::N_LAYERS> CustomFollower::layers = {{
    {"Cloak", "Wings", "Glow"},
    {"Human M", "Human F", "Elf M", "Elf F", "Centaur M", "Centaur F", "Merfolk M", "Merfolk F", "Naga M",
     "Naga F", "Spriggan M", "Spriggan F", "Orc M", "Orc F", "Minotaur M", "Minotaur F", "Mummy", "Ghoul"},
    {"Blue Barding", "Red Barding", "Metal Barding", "Magenta Barding", "Blue Barding", "Red Barding",
     "Metal Barding", "Magenta Barding", "Pants", "Green Trousers", "Blue Skirt", "Red Skirt", "White Skirt",
     "Metal Greaves", "Blue Greaves", "Loincloth"},
    {"Shirt & Vest",    "Grey Dress",   "White Dress",    "Fancy Dress",     "Chinese Dress", "Leather Armor",
     "Leather & Chain", "Chainmail",    "Gold Chainmail", "Fancy Chainmail", "Plate",         "White Plate",
     "Dark Plate",      "Blue Plate",   "Gold Plate",     "Crystal Plate",   "Heavy Armor",   "Mummy Armor",
     "Brown Robe",      "Brown Robe 2", "Blue Robe",      "Green Robe",      "Red Robe",      "White Robe",
     "Black Robe",      "Karate Gi",    "Animal Skin"},
    {"Short Grey", "Short Red", "Long Grey", "Long Dark"},
    {"Brown Hair", "Red Hair", "Long Hair", "Short Hair", "Red Hair F", "Yellow Hair F", "Pigtails",
     "Polytail", "Topknot", "Black Elf Hair"},
    {"Feather Hat", "Straw Hat", "Chain Hood", "Ninja", "Skull Cap", "Full Helm", "Plumed Helm",
     "Horned Helm", "Fancy Helm", "Wizard Hat", "Blue Wizard Hat", "Viking", "Crown", "Sarcophagus"},
    {"Club",    "Dagger",    "Sword",  "Bow",        "Crossbow",    "Fancy Bow", "Hand Axe",
     "Axe",     "Pick Axe",  "Hammer", "Flail",      "Flail 2",     "Spear",     "Scythe",
     "Halberd", "Trident",   "Staff",  "Gold Staff", "Fancy Staff", "Lantern",   "Fan",
     "Fire",    "Lightning", "Spark",  "Head"},
    {"Buckler", "Shield", "Kite Shield", "Fancy Shield", "Dagger", "Lantern", "Torch", "Book", "Lightning",
     "Spark"},
}};

namespace {
// Bit position of a layer's five bits inside its int.
int shiftOf(int layer) {
    // Layers 0 to 5 sit at bits 0, 5, …, 25 of `bottom` and layers 6 to 8 at bits 0, 5 and 10 of
    // `top`, so layer 7 shifts by 5.
    return layer < 6 ? 5 * layer : 5 * (layer - 6);
}
}  // namespace

int CustomFollower::_getLayer(int layer, std::int32_t bottom, std::int32_t top) {
    if (layer < 0 || layer >= N_LAYERS) {
        return 0;
    }
    // The word is shifted as unsigned so a negative int does not pull sign bits into the result.
    const auto word = static_cast<std::uint32_t>(layer < 6 ? bottom : top);
    return static_cast<int>((word >> shiftOf(layer)) & 31u);
}

void CustomFollower::setLayer(int layer, int value) {
    if (layer < 0 || layer >= N_LAYERS) {
        return;
    }
    auto& field = layer < 6 ? bottom : top;
    const int shift = shiftOf(layer);
    auto word = static_cast<std::uint32_t>(field);
    // This clears the layer's five bits and then ors in the new value, leaving other layers
    // untouched; a value of 33 is stored as 1.
    word = (word & ~(31u << shift)) | ((static_cast<std::uint32_t>(value) & 31u) << shift);
    field = static_cast<std::int32_t>(word);
}

std::optional<std::string> CustomFollower::_getLayerName(int layer, int option) {
    if (layer < 0 || layer >= N_LAYERS) {
        return std::nullopt;
    }
    const auto& names = layers[static_cast<std::size_t>(layer)];
    // "None" is answered before any index is computed, so option 0 never reaches the list.
    if (layer != RACE && option == 0) {
        return std::string("None");
    }
    // Race options index the list directly, while other layers drop one for "None": hair option 3
    // names index 2, "Long Hair".
    const int index = layer == RACE ? option : option - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
        return std::nullopt;
    }
    return names[static_cast<std::size_t>(index)];
}

int CustomFollower::nOptions(int layer) {
    if (layer < 0 || layer >= N_LAYERS) {
        return 0;
    }
    const int count = static_cast<int>(layers[static_cast<std::size_t>(layer)].size());
    // The race list has 18 entries and so 18 options; the four-entry beard list has 5.
    return layer == RACE ? count : count + 1;
}

int CustomFollower::length() {
    // The count starts at 1 for the base-body tile.
    int n = 1;
    for (const auto& names : layers) {
        n += static_cast<int>(names.size());
    }
    return n;
}

bool CustomFollower::isValid() const {
    for (int layer = 0; layer < N_LAYERS; ++layer) {
        // A value equal to or above the option count is invalid: race 18 fails, and beard values 0
        // to 4 pass.
        if (getLayer(layer) >= nOptions(layer)) {
            return false;
        }
    }
    return true;
}

void CustomFollower::write(platform::ByteArray& bytes) const {
    bytes.writeInt(bottom);
    bytes.writeInt(top);
}

std::shared_ptr<CustomFollower> CustomFollower::read(platform::ByteArray& bytes) {
    const std::int32_t b = bytes.readInt();
    const std::int32_t t = bytes.readInt();
    auto c = std::make_shared<CustomFollower>(b, t);
    // The error text shows the packed record as "bottom;top".
    if (!c->isValid()) {
        throw InvalidRecord("appearance " + c->toString() + " has an option outside its list");
    }
    return c;
}

namespace {
// Tiles of the run before a layer's own: the base tile and every earlier layer's list.
int layerStart(int layer) {
    // For BOTTOM this gives 1 + 3 (behind) + 18 (race) = 22.
    int r = 1;
    for (int n = 0; n < layer; ++n) {
        r += static_cast<int>(CustomFollower::layers[static_cast<std::size_t>(n)].size());
    }
    return r;
}
}  // namespace

int CustomFollower::_getLayerImage(int layer, int option, int start) {
    if (layer < 0 || layer >= N_LAYERS || (layer != RACE && option == 0)) {
        return -1;
    }
    // Bottom option 1 is list entry 0 and gives start + 22.
    return start + layerStart(layer) + (layer == RACE ? option : option - 1);
}

void CustomFollower::drawCustom(double x, double y, std::vector<double>& list, std::int32_t bottom,
                                std::int32_t top, int start) {
    auto add = [&](int tile) {
        list.push_back(x);
        list.push_back(y);
        list.push_back(static_cast<double>(tile));
    };
    const int race = _getLayer(RACE, bottom, top);
    // Centaurs, merfolk and nagas (races 4 to 9) bring their own lower body.
    if (race < 4 || race > 9) {
        add(start);
    }
    // `r` must also step past layers set to "None", or the tiles of every later layer would shift.
    int r = 1;
    for (int n = 0; n < N_LAYERS; ++n) {
        const int o = _getLayer(n, bottom, top);
        const int count = static_cast<int>(layers[static_cast<std::size_t>(n)].size());
        if (n != RACE && o == 0) {
            r += count;
            continue;
        }
        // This matches _getLayerImage, so both ways of finding a tile agree.
        add(start + r + (n == RACE ? o : o - 1));
        r += count;
    }
}

int CustomFollower::_getLayerImage(int layer, int option) {
    return _getLayerImage(layer, option, Main::CUSTOM_FOLLOWER_ST);
}

void CustomFollower::drawCustom(double x, double y, std::vector<double>& list, std::int32_t bottom,
                                std::int32_t top) {
    drawCustom(x, y, list, bottom, top, Main::CUSTOM_FOLLOWER_ST);
}

void CustomFollower::drawRev(platform::Graphics& graphics, double x, double y) const {
    std::vector<double> list;
    draw(x, y, list);
    for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
        // The list stores triples as (x, y, tile), but drawCoreRev takes the tile first, so the
        // order is rearranged here.
        Main::drawCoreRev(graphics, static_cast<int>(list[i + 2]), list[i], list[i + 1]);
    }
}

std::string CustomFollower::toString() const {
    return std::to_string(bottom) + ";" + std::to_string(top);
}

}  // namespace ysmar
