#pragma once

#include "platform/Matrix.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ysmar::platform {

class BitmapData;
class Tilesheet;

// One retained drawing step of a Graphics.
struct GraphicsCommand {
    enum class Type { Fill, Stroke, Tiles };
    Type type = Type::Fill;

    // Fill: the paint and the outlines (closed contours, even-odd rule).
    // Stroke: the paint (bitmap unused) and open polylines.
    bool bitmapFill = false;
    std::uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
    std::shared_ptr<BitmapData> bitmap;
    Matrix bitmapMatrix;  // bitmap space to the graphics' space
    bool repeat = true;
    bool smooth = false;
    double thickness = 1;
    std::vector<Point> points;
    std::vector<std::uint32_t> contours;  // start index of each contour in points

    // Tiles: flat (x, y, id) triples in the graphics' space.
    std::shared_ptr<Tilesheet> sheet;
    std::vector<double> tiles;
    int flags = 0;

    Rectangle bounds;  // in the graphics' space (strokes widened by half their thickness)
    bool hasBounds = false;
};

// Retained vector drawing of a sprite, replayed every frame in call order until clear().
//
// A fill (beginFill / beginBitmapFill) collects every rectangle, circle and moveTo/lineTo
// outline drawn until endFill or the next fill, and is painted with the even-odd rule;
// lines drawn meanwhile lie on top of it. A pixel is covered when its centre is inside a
// shape (left and top edges in, right and bottom edges out), so rectangles placed half a
// pixel off the grid cover whole pixels without seams.
class Graphics {
public:
    void clear();

    void beginFill(std::uint32_t rgb, double alpha = 1);
    // The bitmap shows through the shapes, placed by matrix (bitmap space to this
    // space; identity when null). Outside the bitmap it repeats, or its edge pixels
    // stretch out when repeat is false. Smoothing is not supported (nearest pixels).
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix* matrix = nullptr,
                         bool repeat = true, bool smooth = false);
    void endFill();
    // Lines of the given thickness (scaled with the object; 0 draws the thinnest line).
    void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1);
    // No lines from now on.
    void noLineStyle();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic curve from the pen through the control point to the anchor.
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    // Triangles textured from the current bitmap fill: vertices are (x, y) pairs, indices
    // name three vertices per triangle (consecutive vertices when empty), uvs are (u, v)
    // pairs per vertex in 0..1 of the bitmap. With a solid fill the triangles are filled.
    void drawTriangles(const std::vector<double>& vertices, const std::vector<int>& indices = {},
                       const std::vector<double>& uvs = {});
    // Tiles of the sheet: (x, y, id) triples, drawn in order, unscaled and unrotated, on
    // top of what is already drawn. Consecutive calls with one sheet form one batch.
    void drawTiles(std::shared_ptr<Tilesheet> sheet, const std::vector<double>& data, bool smooth = false,
                   int flags = 0);

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    // Changes with every drawing call (clear included); unique across all drawings, so that
    // (drawing, stamp) names one list of commands.
    std::uint64_t stamp() const { return stamp_; }
    bool empty() const { return commands_.empty(); }
    Rectangle bounds() const { return bounds_; }
    // Bounds of everything drawn, transformed by m.
    Rectangle bounds(const Matrix& m) const;
    // Does a fill (whatever its alpha) or a tile cover the point (graphics space)?
    bool hit(double x, double y) const;

private:
    GraphicsCommand& openFill();
    GraphicsCommand& strokeCommand();
    void startContour(double x, double y);
    void addFillPoint(double x, double y);
    void addStrokeSegment(double x0, double y0, double x1, double y1);
    void addClosedShape(const std::vector<Point>& shape);
    void grow(GraphicsCommand& cmd, const Rectangle& r);

    static std::uint64_t nextStamp();
    void touch() { stamp_ = nextStamp(); }

    std::vector<GraphicsCommand> commands_;
    std::uint64_t stamp_ = nextStamp();
    Rectangle bounds_;
    bool boundsSet_ = false;
    int fillIndex_ = -1;
    bool fillHasContour_ = false;
    int strokeIndex_ = -1;
    bool lineOn_ = false;
    double lineThickness_ = 1;
    std::uint32_t lineColor_ = 0;
    double lineAlpha_ = 1;
    double penX_ = 0;
    double penY_ = 0;
};

}  // namespace ysmar::platform
