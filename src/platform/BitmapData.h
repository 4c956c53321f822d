#pragma once

#include "platform/ColorTransform.h"
#include "platform/Matrix.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace ysmar::platform {

class DisplayObject;

// An image of 0xAARRGGBB pixels with straight (not premultiplied) alpha, row after row.
// An opaque bitmap keeps every alpha at 0xFF whatever is written into it.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);

    // Null, with a trace line naming the path, when the file is missing or not a PNG.
    static std::shared_ptr<BitmapData> loadPng(const std::filesystem::path& path);
    static std::shared_ptr<BitmapData> decodePng(const std::uint8_t* data, std::size_t size);
    // False (with a trace line) when the file cannot be written.
    bool savePng(const std::filesystem::path& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }

    // Direct access. Writing through the non-const pointer marks the image as changed
    // (tile sheets cut from it refresh themselves).
    std::uint32_t* pixels() {
        version_ = nextVersion();
        return pixels_.data();
    }
    const std::uint32_t* pixels() const { return pixels_.data(); }
    // Changes whenever the pixels may have changed; no two bitmaps ever share a version
    // they did not copy from each other, so (bitmap, version) names one picture.
    std::uint64_t version() const { return version_; }

    // Outside the image: 0.
    std::uint32_t getPixel32(int x, int y) const;
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    // Outside the image: nothing.
    void setPixel32(int x, int y, std::uint32_t argb);
    void setPixel(int x, int y, std::uint32_t rgb);
    // Pixels of the rectangle (clipped to the image), row after row.
    std::vector<std::uint32_t> getPixels(const Rectangle& rect) const;
    // Writes pixels row after row into the rectangle (clipped to the image), as many as given.
    void setPixels(const Rectangle& rect, const std::vector<std::uint32_t>& argb);
    void fillRect(const Rectangle& rect, std::uint32_t argb);
    // Copies a rectangle of source to destPoint. Without mergeAlpha the pixels replace
    // what is there; with it they are blended over it.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    bool mergeAlpha = false);

    // Draws a display object and everything below it into this image, blended over what
    // is there. The object's own transform, colour transform and visibility are ignored
    // (those of its children apply); matrix and colorTransform are applied instead.
    void draw(const DisplayObject& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr, const Rectangle* clipRect = nullptr);
    // Draws a bitmap through the matrix with nearest sampling, blended over what is there.
    void draw(const BitmapData& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr, const Rectangle* clipRect = nullptr);

    // Resizes (contents lost, filled with the colour); used by frame buffers.
    void reset(int width, int height, std::uint32_t fillColor);

private:
    int width_;
    int height_;
    bool transparent_;
    static std::uint64_t nextVersion();

    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = nextVersion();
};

}  // namespace ysmar::platform
