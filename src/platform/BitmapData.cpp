/*
 * Implements BitmapData as a row-major vector of 32-bit ARGB words, one per pixel, at index y *
 * width + x. Bitmaps that are not transparent force alpha to 0xFF on every write, so their pixels
 * always read as opaque. reset, the pixel setters, setPixels, fillRect and the plain path of
 * copyPixels take a fresh number from a process-wide counter into version_, so a holder can tell
 * that the pixels changed by comparing versions. PNG files go through the libpng simplified API in
 * BGRA order, straight into the pixel vector. Drawing with matrices, colour transforms or alpha
 * merging is handed to a Renderer.
 */
#include "platform/BitmapData.h"

#include "platform/DisplayObject.h"
#include "platform/Renderer.h"
#include "platform/Trace.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace ysmar::platform {

namespace {

// The pixel range [x0, x1) x [y0, y1) of a rectangle clipped to w x h (whole pixels,
// fractional edges rounded to the nearest pixel boundary).
bool clipRect(const Rectangle& r, int w, int h, int& x0, int& y0, int& x1, int& y1) {
    // Example: x = -2.4 and width 5 on a 4-pixel-wide bitmap. The left edge rounds to -2 and is
    // raised to 0, and the right edge 2.6 rounds to 3, giving columns [0, 3).
    x0 = std::max(0, static_cast<int>(std::lround(r.left())));
    y0 = std::max(0, static_cast<int>(std::lround(r.top())));
    x1 = std::min(w, static_cast<int>(std::lround(r.right())));
    y1 = std::min(h, static_cast<int>(std::lround(r.bottom())));
    return x0 < x1 && y0 < y1;
}

}  // namespace

std::uint64_t BitmapData::nextVersion() {
    static std::atomic<std::uint64_t> last{0};
    // Relaxed ordering is enough because only uniqueness matters; the first number handed out is
    // 1.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Negative sizes become 0, giving an empty pixel vector. An opaque bitmap's fill colour gets full
// alpha.
BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      transparent_(transparent),
      pixels_(static_cast<std::size_t>(width_) * height_,
              transparent ? fillColor : (fillColor | 0xFF000000u)) {}

void BitmapData::reset(int width, int height, std::uint32_t fillColor) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // The transparency mode is kept, and only the size and contents are replaced.
    pixels_.assign(static_cast<std::size_t>(width_) * height_,
                   transparent_ ? fillColor : (fillColor | 0xFF000000u));
    version_ = nextVersion();
}

std::shared_ptr<BitmapData> BitmapData::loadPng(const std::filesystem::path& path) {
    png_image image;
    // The simplified API needs a zeroed png_image with only version set before begin_read.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str())) {
        trace("image: cannot read " + path.string() +
              (image.message[0] ? std::string(": ") + image.message : ""));
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words on a little-endian machine
    // Made transparent so the file's alpha channel is kept; its vector of width * height words is
    // the buffer finish_read fills, with stride 0 meaning tightly packed rows.
    auto bitmap = std::make_shared<BitmapData>(image.width, image.height, true, 0);
    if (!png_image_finish_read(&image, nullptr, bitmap->pixels_.data(), 0, nullptr)) {
        trace("image: cannot decode " + path.string() + ": " + image.message);
        png_image_free(&image);
        return nullptr;
    }
    return bitmap;
}

std::shared_ptr<BitmapData> BitmapData::decodePng(const std::uint8_t* data, std::size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Same steps as loadPng, reading from a memory buffer; failure returns null, which Assets
    // turns into an AssetError.
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        trace(std::string("image: cannot read PNG bytes: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_BGRA;
    auto bitmap = std::make_shared<BitmapData>(image.width, image.height, true, 0);
    if (!png_image_finish_read(&image, nullptr, bitmap->pixels_.data(), 0, nullptr)) {
        trace(std::string("image: cannot decode PNG bytes: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    return bitmap;
}

bool BitmapData::savePng(const std::filesystem::path& path) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width_;
    image.height = height_;
    image.format = PNG_FORMAT_BGRA;
    // An opaque bitmap is written with its alpha too, which is always 0xFF.
    if (!png_image_write_to_file(&image, path.string().c_str(), 0, pixels_.data(), 0, nullptr)) {
        trace("image: cannot write " + path.string() + ": " + image.message);
        return false;
    }
    return true;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // Reading outside the bitmap gives 0, transparent black.
        return 0;
    }
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = transparent_ ? argb : (argb | 0xFF000000u);
    version_ = nextVersion();
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint32_t& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // The existing alpha is kept and only the colour changes: p = 0x80112233 with rgb 0xAABBCC
    // becomes 0x80AABBCC.
    p = (p & 0xFF000000u) | (rgb & 0xFFFFFF);
    version_ = nextVersion();
}

std::vector<std::uint32_t> BitmapData::getPixels(const Rectangle& rect) const {
    std::vector<std::uint32_t> out;
    int x0, y0, x1, y1;
    if (!clipRect(rect, width_, height_, x0, y0, x1, y1)) {
        // No overlap gives an empty vector; otherwise the clipped rows come one after another.
        return out;
    }
    out.reserve(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        out.insert(out.end(), row + x0, row + x1);
    }
    return out;
}

void BitmapData::setPixels(const Rectangle& rect, const std::vector<std::uint32_t>& argb) {
    int x0, y0, x1, y1;
    if (!clipRect(rect, width_, height_, x0, y0, x1, y1)) {
        return;
    }
    // Values are taken in order across the clipped area, not the requested one.
    std::size_t i = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (i >= argb.size()) {
                // A short vector stops the copy part way, still bumping the version for the pixels
                // already written.
                version_ = nextVersion();
                return;
            }
            std::uint32_t v = argb[i++];
            pixels_[static_cast<std::size_t>(y) * width_ + x] = transparent_ ? v : (v | 0xFF000000u);
        }
    }
    version_ = nextVersion();
}

void BitmapData::fillRect(const Rectangle& rect, std::uint32_t argb) {
    int x0, y0, x1, y1;
    if (!clipRect(rect, width_, height_, x0, y0, x1, y1)) {
        return;
    }
    std::uint32_t v = transparent_ ? argb : (argb | 0xFF000000u);
    for (int y = y0; y < y1; ++y) {
        std::fill_n(pixels_.data() + static_cast<std::size_t>(y) * width_ + x0, x1 - x0, v);
    }
    version_ = nextVersion();
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            bool mergeAlpha) {
    int sx0, sy0, sx1, sy1;
    if (!clipRect(sourceRect, source.width_, source.height_, sx0, sy0, sx1, sy1)) {
        return;
    }
    // Where the clipped source lands.
    int dx = static_cast<int>(std::lround(destPoint.x)) + (sx0 - static_cast<int>(std::lround(sourceRect.x)));
    int dy = static_cast<int>(std::lround(destPoint.y)) + (sy0 - static_cast<int>(std::lround(sourceRect.y)));
    int w = sx1 - sx0, h = sy1 - sy0;
    // A landing point left of or above this bitmap trims the same number of source columns or
    // rows: dx = -2 moves sx0 on by 2 and w down by 2.
    if (dx < 0) {
        sx0 -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy0 -= dy;
        h += dy;
        dy = 0;
    }
    w = std::min(w, width_ - dx);
    h = std::min(h, height_ - dy);
    if (w <= 0 || h <= 0) {
        return;
    }
    if (mergeAlpha) {
        // The translation puts source pixel (sx0, sy0) at (dx, dy), and the clip holds the
        // renderer to the same w x h area, where it blends by alpha.
        Matrix m = Matrix::translation(dx - sx0, dy - sy0);
        Rectangle clip(dx, dy, w, h);
        draw(source, &m, nullptr, &clip);
        return;
    }
    // Copying onto itself with overlap: take a copy of the source rows first.
    std::vector<std::uint32_t> rows;
    const std::uint32_t* src = source.pixels_.data();
    std::size_t srcStride = source.width_;
    if (&source == this) {
        rows = getPixels(Rectangle(sx0, sy0, w, h));
        src = rows.data();
        srcStride = w;
        // The copy's coordinates start at its own origin with row length w.
        sx0 = sy0 = 0;
    }
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = src + (sy0 + y) * srcStride + sx0;
        std::uint32_t* d = pixels_.data() + static_cast<std::size_t>(dy + y) * width_ + dx;
        // A transparent target takes source words as they are, alpha included; an opaque one gets
        // full alpha on each.
        if (transparent_) {
            std::memcpy(d, s, w * sizeof(std::uint32_t));
        } else {
            for (int x = 0; x < w; ++x) {
                d[x] = s[x] | 0xFF000000u;
            }
        }
    }
    version_ = nextVersion();
}

void BitmapData::draw(const DisplayObject& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      const Rectangle* clipRect) {
    Renderer renderer;
    // A null matrix or colour transform means the default-built one.
    renderer.renderSubtree(source, *this, matrix ? *matrix : Matrix(),
                           colorTransform ? *colorTransform : ColorTransform(), clipRect);
}

void BitmapData::draw(const BitmapData& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      const Rectangle* clipRect) {
    if (&source == this) {
        // Drawing onto itself draws from a separate copy, so the renderer does not read pixels it
        // has already overwritten.
        BitmapData copy = source;
        draw(copy, matrix, colorTransform, clipRect);
        return;
    }
    Renderer renderer;
    renderer.drawBitmap(source, *this, matrix ? *matrix : Matrix(),
                        colorTransform ? *colorTransform : ColorTransform(), clipRect);
}

}  // namespace ysmar::platform
