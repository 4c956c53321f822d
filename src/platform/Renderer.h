#pragma once

#include "platform/ColorTransform.h"
#include "platform/Matrix.h"
#include "platform/Rectangle.h"
#include "platform/Tilesheet.h"

#include <cstdint>
#include <vector>

namespace ysmar::platform {

class BitmapData;
class DisplayObject;
struct GraphicsCommand;

// Software rasteriser for the display list: affine transforms, nearest sampling, even-odd
// fills, lines, bitmap fills, tiles, colour transforms, alpha and rectangular masks.
//
// Pixel rule: a pixel is drawn when its centre lies inside the shape (left and top edges
// inside, right and bottom edges outside). A tile or image whose transform is a plain
// translation is copied pixel for pixel from the nearest whole-pixel position.
//
// A renderer keeps its scratch buffers between frames, so rendering a frame allocates
// nothing once the buffers have grown.
class Renderer {
public:
    // Draws the object with its subtree: `toTarget` maps the space of the object's parent
    // to target pixels. Invisible objects draw nothing.
    void render(const DisplayObject& object, BitmapData& target, const Matrix& toTarget,
                const ColorTransform& colorTransform = ColorTransform(), const Rectangle* clip = nullptr);
    // Draws the object's content and subtree ignoring the object's own transform, colour
    // transform and visibility: `toTarget` maps the object's own space to target pixels.
    void renderSubtree(const DisplayObject& object, BitmapData& target, const Matrix& toTarget,
                       const ColorTransform& colorTransform = ColorTransform(),
                       const Rectangle* clip = nullptr);
    // A value that changes whenever render() may draw the object something else than it did:
    // it covers everything rendering reads (the subtree's order, transforms, colour
    // transforms, visibility, masks, drawings, bitmaps and tile sheets) without reading a
    // pixel. Two equal values: the same picture (for the same target and matrix).
    static std::uint64_t fingerprint(const DisplayObject& object);
    // Draws a bitmap through the matrix (bitmap pixels to target pixels).
    void drawBitmap(const BitmapData& source, BitmapData& target, const Matrix& toTarget,
                    const ColorTransform& colorTransform = ColorTransform(), const Rectangle* clip = nullptr);

    // Integer clip rectangle [x0, x1) x [y0, y1).
    struct Clip {
        int x0, y0, x1, y1;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    // Colour transform in 16.16 fixed point, applied to straight-alpha pixels.
    struct PixelTransform {
        int rm, gm, bm, am, ro, go, bo, ao;
        bool identity;
        bool alphaOnly;
        explicit PixelTransform(const ColorTransform& ct);
        std::uint32_t apply(std::uint32_t argb) const {
            int a = static_cast<int>(argb >> 24);
            if (alphaOnly) {
                a = clampByte((a * am + 32768) >> 16);
                return (argb & 0xFFFFFFu) | (static_cast<std::uint32_t>(a) << 24);
            }
            int r = static_cast<int>((argb >> 16) & 0xFF);
            int g = static_cast<int>((argb >> 8) & 0xFF);
            int b = static_cast<int>(argb & 0xFF);
            a = clampByte(((a * am + 32768) >> 16) + ao);
            r = clampByte(((r * rm + 32768) >> 16) + ro);
            g = clampByte(((g * gm + 32768) >> 16) + go);
            b = clampByte(((b * bm + 32768) >> 16) + bo);
            return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
                   (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
        }
        static int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
    };

private:
    struct Edge {
        double x0, y0, x1, y1;
        double dxdy;
        int rowStart, rowEnd;
    };

    void begin(BitmapData& target, const Rectangle* clip);
    void renderNode(const DisplayObject& node, const Matrix& m, const ColorTransform& ct, Clip clip,
                    bool asSource);
    Clip maskClip(const DisplayObject& node, const Matrix& parentMatrix, Clip clip) const;
    void drawCommand(const GraphicsCommand& cmd, const Matrix& m, const ColorTransform& ct, const Clip& clip);
    void drawTiles(const GraphicsCommand& cmd, const Matrix& m, const ColorTransform& ct, const Clip& clip);
    void drawStroke(const GraphicsCommand& cmd, const Matrix& m, const ColorTransform& ct, const Clip& clip);
    // Calls span(row, x0, x1) for every run of pixels inside the polygon held in edges_
    // (even-odd rule).
    template <class SpanFn>
    void scanEdges(const Clip& clip, SpanFn&& span);
    void fillSolidSpan(int row, int i0, int i1, std::uint32_t color);
    void addEdge(double x0, double y0, double x1, double y1);
    // A tile enlarged by a whole number without rotation, placed on whole pixels.
    void drawScaledTile(const Tilesheet::Tile& tile, const std::uint32_t* tileSrc, int stride,
                        const std::vector<std::uint32_t>& rowRuns, const std::vector<Tilesheet::Run>& runs,
                        int scale, const Matrix& m, const PixelTransform& pt, const Clip& clip, bool mirror);
    // Copies or blends a w x h block of source pixels, placed by m, with nearest sampling.
    void drawImage(const std::uint32_t* src, int stride, int w, int h, const Matrix& m,
                   const PixelTransform& pt, const Clip& clip, bool mirror);

    std::uint32_t* dst_ = nullptr;
    int dstW_ = 0;
    int dstH_ = 0;
    bool dstOpaque_ = true;
    Matrix topToTarget_;
    std::vector<Edge> edges_;
    std::vector<Edge*> active_;
    std::vector<double> crossings_;
    std::vector<std::uint8_t> coverage_;
    std::vector<std::uint32_t> scaledRow_;
    std::vector<std::uint32_t> fadedRow_;
};

}  // namespace ysmar::platform
