#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ByteArray.h"
#include "platform/Graphics.h"

namespace ysmar {

// The look of a user-designed species: nine stacked layers, each one option of a fixed list,
// packed five bits per layer into two ints (layers 0-5 in `bottom`, 6-8 in `top`).
class CustomFollower {
public:
    static constexpr int BEHIND = 0;
    static constexpr int RACE = 1;
    static constexpr int BOTTOM = 2;
    static constexpr int TOP = 3;
    static constexpr int BEARD = 4;
    static constexpr int HAIR = 5;
    static constexpr int HAT = 6;
    static constexpr int RIGHT_HAND = 7;
    static constexpr int LEFT_HAND = 8;
    static constexpr int N_LAYERS = 9;
    // The bottom list holds the four bardings twice; leg wear begins at entry 8.
    static constexpr int N_BARDING = 4;
    static constexpr int OFF_LEGS = 8;

    static const std::array<std::string, N_LAYERS> LAYER_NAMES;
    static const std::array<std::vector<std::string>, N_LAYERS> layers;

    std::int32_t bottom = 0;
    std::int32_t top = 0;

    CustomFollower() = default;
    CustomFollower(std::int32_t bottom, std::int32_t top) : bottom(bottom), top(top) {}

    int getLayer(int layer) const { return _getLayer(layer, bottom, top); }
    // Stores value & 31 in the layer's five bits.
    void setLayer(int layer, int value);
    std::optional<std::string> getLayerName(int layer) const { return _getLayerName(layer, getLayer(layer)); }

    std::shared_ptr<CustomFollower> clone() const { return std::make_shared<CustomFollower>(bottom, top); }
    bool equals(const CustomFollower& other) const { return bottom == other.bottom && top == other.top; }
    void write(platform::ByteArray& bytes) const;
    // "bottom;top" in decimal.
    std::string toString() const;

    // Number of tiles of the custom-part run of the core sheet: 1 + every layer's count.
    static int length();
    static int _getLayer(int layer, std::int32_t bottom, std::int32_t top);
    // The option's name: "None" for option 0 of every layer but the race; empty when the
    // option lies outside the layer's list.
    static std::optional<std::string> _getLayerName(int layer, int option);
    // Choices of a layer: the race list's count, or the list's count + 1 ("None") elsewhere.
    static int nOptions(int layer);
    // Reads two ints, `bottom` first. An option past its layer's list is rejected with
    // InvalidRecord: such a value would draw tiles that belong to other layers.
    static std::shared_ptr<CustomFollower> read(platform::ByteArray& bytes);
    // Whether every layer's option lies inside its list.
    bool isValid() const;

    // Core-sheet tile of an option, counted from `start`, the first tile of the custom-part
    // run: -1 for "None", else start + 1 + the counts of the earlier layers + the option's
    // index in its list.
    static int _getLayerImage(int layer, int option, int start);
    // The same, counted from the custom-part run of the loaded core sheet.
    static int _getLayerImage(int layer, int option);
    int getLayerImage(int layer) const { return _getLayerImage(layer, getLayer(layer)); }
    // Appends the appearance to a core-sheet draw list of (x, y, tile) triples, bottom layer
    // first: the base body (except for the races that bring their own lower body), then every
    // layer that is not "None". Tiles count from `start`, the first tile of the custom-part run.
    static void drawCustom(double x, double y, std::vector<double>& list, std::int32_t bottom,
                           std::int32_t top, int start);
    // The same, from the custom-part run of the loaded core sheet.
    static void drawCustom(double x, double y, std::vector<double>& list, std::int32_t bottom,
                           std::int32_t top);
    void draw(double x, double y, std::vector<double>& list) const { drawCustom(x, y, list, bottom, top); }
    // Draws the layers in order, each mirrored left to right, into the graphics at (x, y).
    void drawRev(platform::Graphics& graphics, double x, double y) const;
};

}  // namespace ysmar
