/*
 * Records drawing calls as a list of GraphicsCommand values: fills whose points are split into
 * contours, strokes, and batches of tiles, each with its own bounds. lineTo, curveTo and the shape
 * methods send points to the open fill (fillIndex_) and to the current stroke (strokeIndex_).
 * beginFill, endFill, lineStyle and drawTiles reset those indexes, so later points go into new
 * commands. Curves and ellipses are flattened into line segments. bounds merges the transformed
 * bounds of each command, and hit tests fill contours by the even-odd rule and tiles by their
 * rectangles.
 */
#include "platform/Graphics.h"

#include "platform/BitmapData.h"
#include "platform/Tilesheet.h"
#include "platform/Trace.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace ysmar::platform {

namespace {

// Gives the bounding box of the points from index from onward, or an empty Rectangle when there
// are none. For example, (0,0), (4,-2) and (1,3) give x 0, y -2, width 4, height 5.
Rectangle pointsBounds(const std::vector<Point>& pts, std::size_t from = 0) {
    if (from >= pts.size()) {
        return {};
    }
    double l = pts[from].x, t = pts[from].y, r = l, b = t;
    for (std::size_t i = from + 1; i < pts.size(); ++i) {
        l = std::min(l, pts[i].x);
        r = std::max(r, pts[i].x);
        t = std::min(t, pts[i].y);
        b = std::max(b, pts[i].y);
    }
    return {l, t, r - l, b - t};
}

// Like unionWith, but a line (zero width or height) still widens the bounds.
Rectangle merge(const Rectangle& a, const Rectangle& b, bool aSet) {
    // When a holds nothing yet, b is taken as it is, so the first merged rectangle is not joined
    // with a default (0,0) rectangle.
    if (!aSet) {
        return b;
    }
    double l = std::min(a.left(), b.left());
    double t = std::min(a.top(), b.top());
    double r = std::max(a.right(), b.right());
    double bb = std::max(a.bottom(), b.bottom());
    return {l, t, r - l, bb - t};
}

std::vector<Point> ellipsePoints(double cx, double cy, double rx, double ry) {
    double r = std::max(std::abs(rx), std::abs(ry));
    // About one point per 3 units of circumference, clamped to 12..180. A radius of 10 gives
    // ceil(20.94) = 21 points, a radius of 1 gives 12, and a radius of 100 gives 180.
    int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * r / 3)), 12, 180);
    std::vector<Point> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) {
        double t = 2 * std::numbers::pi * i / n;
        pts.emplace_back(cx + rx * std::cos(t), cy + ry * std::sin(t));
    }
    return pts;
}

}  // namespace

std::uint64_t Graphics::nextStamp() {
    static std::atomic<std::uint64_t> last{0};
    // Process-wide and starting at 1, so a stamp is never 0; relaxed order is enough because only
    // uniqueness is needed.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Graphics::clear() {
    touch();
    commands_.clear();
    bounds_ = {};
    boundsSet_ = false;
    fillIndex_ = -1;
    fillHasContour_ = false;
    strokeIndex_ = -1;
    lineOn_ = false;
    // Clearing also drops the open fill and stroke indexes, which would otherwise point into the
    // emptied command list.
    penX_ = penY_ = 0;
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    touch();
    // Closing the previous fill first means its points never receive this fill's shapes.
    endFill();
    GraphicsCommand cmd;
    cmd.type = GraphicsCommand::Type::Fill;
    // Only the low 24 bits are kept as the colour; alpha is stored separately.
    cmd.color = rgb & 0xFFFFFF;
    cmd.alpha = alpha;
    commands_.push_back(std::move(cmd));
    fillIndex_ = static_cast<int>(commands_.size()) - 1;
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix* matrix, bool repeat,
                               bool smooth) {
    touch();
    endFill();
    // Without a bitmap, an invisible plain fill is opened instead, so later shapes still produce
    // fill commands that count for bounds and hit tests.
    if (!bitmap) {
        trace("graphics: bitmap fill without a bitmap");
        beginFill(0, 0);
        return;
    }
    GraphicsCommand cmd;
    cmd.type = GraphicsCommand::Type::Fill;
    cmd.bitmapFill = true;
    cmd.bitmap = std::move(bitmap);
    cmd.bitmapMatrix = matrix ? *matrix : Matrix();
    cmd.repeat = repeat;
    cmd.smooth = smooth;
    commands_.push_back(std::move(cmd));
    fillIndex_ = static_cast<int>(commands_.size()) - 1;
}

void Graphics::endFill() {
    touch();
    fillIndex_ = -1;
    fillHasContour_ = false;
    // Resetting the stroke index makes the next segment open a new Stroke command after this point
    // in the list.
    strokeIndex_ = -1;
}

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
    touch();
    // A NaN thickness turns lines off.
    if (std::isnan(thickness)) {
        noLineStyle();
        return;
    }
    lineOn_ = true;
    lineThickness_ = thickness;
    lineColor_ = rgb & 0xFFFFFF;
    lineAlpha_ = alpha;
    // A new style must not recolour segments already drawn, so the next segment opens a new Stroke
    // command.
    strokeIndex_ = -1;
}

void Graphics::noLineStyle() {
    touch();
    lineOn_ = false;
    strokeIndex_ = -1;
}

GraphicsCommand& Graphics::openFill() {
    // Callers check that fillIndex_ is non-negative before calling this.
    return commands_[fillIndex_];
}

GraphicsCommand& Graphics::strokeCommand() {
    // The current stroke is reused only while it is still the last command. Once anything else is
    // appended after it, a new Stroke command keeps the drawing order.
    if (strokeIndex_ < 0 || strokeIndex_ != static_cast<int>(commands_.size()) - 1) {
        GraphicsCommand cmd;
        cmd.type = GraphicsCommand::Type::Stroke;
        cmd.color = lineColor_;
        cmd.alpha = lineAlpha_;
        cmd.thickness = lineThickness_;
        commands_.push_back(std::move(cmd));
        strokeIndex_ = static_cast<int>(commands_.size()) - 1;
    }
    return commands_[strokeIndex_];
}

void Graphics::grow(GraphicsCommand& cmd, const Rectangle& r) {
    cmd.bounds = merge(cmd.bounds, r, cmd.hasBounds);
    cmd.hasBounds = true;
    bounds_ = merge(bounds_, r, boundsSet_);
    boundsSet_ = true;
}

void Graphics::startContour(double x, double y) {
    GraphicsCommand& fill = openFill();
    // contours holds the index of each contour's first point; a contour runs until the next start
    // or the end of points.
    fill.contours.push_back(static_cast<std::uint32_t>(fill.points.size()));
    fill.points.emplace_back(x, y);
    fillHasContour_ = true;
}

void Graphics::addFillPoint(double x, double y) {
    GraphicsCommand& fill = openFill();
    fill.points.emplace_back(x, y);
    // The bounds cover the segment from the previous point to the new one; startContour has
    // already stored that previous point.
    Rectangle r = pointsBounds(fill.points, fill.points.size() - 2);
    grow(fill, r);
}

void Graphics::addStrokeSegment(double x0, double y0, double x1, double y1) {
    GraphicsCommand& stroke = strokeCommand();
    // A segment that starts where the last one ended extends the same contour; otherwise a new
    // contour begins at its start point.
    bool continues =
        !stroke.points.empty() && stroke.points.back() == Point(x0, y0) && !stroke.contours.empty();
    if (!continues) {
        stroke.contours.push_back(static_cast<std::uint32_t>(stroke.points.size()));
        stroke.points.emplace_back(x0, y0);
    }
    stroke.points.emplace_back(x1, y1);
    // Padding is half the thickness, with at least 1 as thickness. For thickness 0, the segment
    // (0,0)-(10,0) grows the bounds by x -0.5, y -0.5, width 11, height 1.
    double half = std::max(stroke.thickness, 1.0) / 2;
    Rectangle r = pointsBounds({Point(x0, y0), Point(x1, y1)});
    grow(stroke, {r.x - half, r.y - half, r.width + 2 * half, r.height + 2 * half});
}

void Graphics::moveTo(double x, double y) {
    touch();
    penX_ = x;
    penY_ = y;
    // The next lineTo starts a new fill contour at the new pen position instead of extending the
    // old one.
    fillHasContour_ = false;
}

void Graphics::lineTo(double x, double y) {
    touch();
    if (fillIndex_ >= 0) {
        // The first lineTo after moveTo or a shape begins a contour at the pen position.
        if (!fillHasContour_) {
            startContour(penX_, penY_);
        }
        addFillPoint(x, y);
    }
    if (lineOn_) {
        addStrokeSegment(penX_, penY_, x, y);
    }
    penX_ = x;
    penY_ = y;
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    touch();
    double x0 = penX_, y0 = penY_;
    // The length of the control polygon is used as an upper estimate of the curve's length.
    double len =
        std::hypot(controlX - x0, controlY - y0) + std::hypot(anchorX - controlX, anchorY - controlY);
    // Quadratic Bézier flattened into about one segment per 3 units, clamped to 4..64. From (0,0)
    // with control (30,0) and anchor (30,40), len is 70, giving 24 segments. Each point goes
    // through lineTo, so the fill and the stroke both receive it.
    int n = std::clamp(static_cast<int>(std::ceil(len / 3)), 4, 64);
    for (int i = 1; i <= n; ++i) {
        double t = double(i) / n;
        double u = 1 - t;
        lineTo(u * u * x0 + 2 * u * t * controlX + t * t * anchorX,
               u * u * y0 + 2 * u * t * controlY + t * t * anchorY);
    }
}

void Graphics::addClosedShape(const std::vector<Point>& shape) {
    if (shape.empty()) {
        return;
    }
    if (fillIndex_ >= 0) {
        GraphicsCommand& fill = openFill();
        fill.contours.push_back(static_cast<std::uint32_t>(fill.points.size()));
        fill.points.insert(fill.points.end(), shape.begin(), shape.end());
        grow(fill, pointsBounds(shape));
        // The shape is its own contour; clearing the flag keeps a following lineTo from extending
        // it.
        fillHasContour_ = false;
    }
    if (lineOn_) {
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Point& a = shape[i];
            // The modulo wraps the last point back to the first, so the stroke closes the shape.
            const Point& b = shape[(i + 1) % shape.size()];
            addStrokeSegment(a.x, a.y, b.x, b.y);
        }
    }
}

void Graphics::drawRect(double x, double y, double width, double height) {
    touch();
    addClosedShape({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
    // Afterwards the pen sits at the rectangle's top-left corner.
    penX_ = x;
    penY_ = y;
}

void Graphics::drawCircle(double x, double y, double radius) {
    touch();
    addClosedShape(ellipsePoints(x, y, radius, radius));
    // Afterwards the pen is at the circle's first point, where t is 0, which is its rightmost
    // point.
    penX_ = x + radius;
    penY_ = y;
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    touch();
    addClosedShape(ellipsePoints(x + width / 2, y + height / 2, width / 2, height / 2));
    // As with drawCircle, the pen ends at the ellipse's rightmost point, its first sample.
    penX_ = x + width;
    penY_ = y + height / 2;
}

void Graphics::drawTriangles(const std::vector<double>& vertices, const std::vector<int>& indices,
                             const std::vector<double>& uvs) {
    touch();
    // vertices holds x,y pairs; without indices, the vertices are taken in order, three per
    // triangle.
    int vertexCount = static_cast<int>(vertices.size() / 2);
    std::vector<int> order = indices;
    if (order.empty()) {
        for (int i = 0; i < vertexCount; ++i) {
            order.push_back(i);
        }
    }
    const GraphicsCommand* fill = fillIndex_ >= 0 ? &commands_[fillIndex_] : nullptr;
    // Each triangle copies the open fill's style, including any bitmap, but starts with no points
    // or bounds.
    GraphicsCommand paint = fill ? *fill : GraphicsCommand();
    paint.points.clear();
    paint.contours.clear();
    paint.bounds = {};
    paint.hasBounds = false;
    if (!fill) {
        paint.alpha = 0;  // no fill: the triangles only count for hit tests and bounds
    }
    // A trailing one or two indices that do not make a full triangle are ignored.
    for (std::size_t i = 0; i + 2 < order.size(); i += 3) {
        int v[3] = {order[i], order[i + 1], order[i + 2]};
        // A triangle with any index outside the vertex list is skipped whole and traced.
        if (std::any_of(v, v + 3, [&](int k) { return k < 0 || k >= vertexCount; })) {
            trace("graphics: drawTriangles index out of range");
            continue;
        }
        GraphicsCommand cmd = paint;
        for (int k : v) {
            cmd.points.emplace_back(vertices[2 * k], vertices[2 * k + 1]);
        }
        cmd.contours.push_back(0);
        // Texture coordinates are used only when uvs holds a pair for every vertex; they are
        // scaled by the bitmap size into pixels.
        if (cmd.bitmapFill && uvs.size() >= static_cast<std::size_t>(2 * vertexCount)) {
            double w = cmd.bitmap->width(), h = cmd.bitmap->height();
            Point t[3], p[3];
            for (int j = 0; j < 3; ++j) {
                t[j] = {uvs[2 * v[j]] * w, uvs[2 * v[j] + 1] * h};
                p[j] = cmd.points[j];
            }
            // The affine map taking the texture triangle onto the drawn one.
            Matrix tex(t[1].x - t[0].x, t[1].y - t[0].y, t[2].x - t[0].x, t[2].y - t[0].y, t[0].x, t[0].y);
            Matrix pos(p[1].x - p[0].x, p[1].y - p[0].y, p[2].x - p[0].x, p[2].y - p[0].y, p[0].x, p[0].y);
            // The texture triangle's matrix is inverted and combined with the drawn triangle's
            // matrix to map bitmap pixels onto the drawn triangle.
            cmd.bitmapMatrix = tex.inverted() * pos;
        }
        Rectangle r = pointsBounds(cmd.points);
        commands_.push_back(std::move(cmd));
        grow(commands_.back(), r);
    }
    // Whatever the open fill draws later goes on top of the triangles.
    if (fillIndex_ >= 0) {
        // A fresh copy of the fill becomes the open fill, so later shapes are appended after the
        // triangles in the command list.
        GraphicsCommand again = paint;
        commands_.push_back(std::move(again));
        fillIndex_ = static_cast<int>(commands_.size()) - 1;
        fillHasContour_ = false;
    }
}

void Graphics::drawTiles(std::shared_ptr<Tilesheet> sheet, const std::vector<double>& data, bool smooth,
                         int flags) {
    touch();
    if (!sheet) {
        trace("graphics: drawTiles without a tile sheet");
        return;
    }
    GraphicsCommand* cmd = nullptr;
    if (!commands_.empty()) {
        GraphicsCommand& last = commands_.back();
        // Consecutive calls with the same sheet, flags and smoothing extend one Tiles command
        // instead of adding a new one each time.
        if (last.type == GraphicsCommand::Type::Tiles && last.sheet == sheet && last.flags == flags &&
            last.smooth == smooth) {
            cmd = &last;
        }
    }
    if (!cmd) {
        GraphicsCommand fresh;
        fresh.type = GraphicsCommand::Type::Tiles;
        fresh.sheet = sheet;
        fresh.flags = flags;
        fresh.smooth = smooth;
        commands_.push_back(std::move(fresh));
        cmd = &commands_.back();
        // A new command ends the current stroke, so later segments start a new Stroke command
        // after the tiles.
        strokeIndex_ = -1;
    }
    for (std::size_t i = 0; i + 2 < data.size(); i += 3) {
        double rawId = data[i + 2];
        // data holds triples of x, y and tile id. An id outside [0, tileCount) becomes -1, and a
        // fractional id is truncated, so 2.7 becomes 2.
        int id = (rawId >= 0 && rawId < sheet->tileCount()) ? static_cast<int>(rawId) : -1;
        // Triples with a bad id or a non-finite position are skipped and traced.
        if (id < 0 || !std::isfinite(data[i]) || !std::isfinite(data[i + 1])) {
            trace("graphics: tile id " + std::to_string(id) + " is not on the sheet");
            continue;
        }
        cmd->tiles.push_back(data[i]);
        cmd->tiles.push_back(data[i + 1]);
        cmd->tiles.push_back(id);
        Rectangle t = sheet->tileRect(id);
        // Each tile grows the bounds by the tile's size placed at its x,y.
        grow(*cmd, Rectangle(data[i], data[i + 1], t.width, t.height));
    }
}

Rectangle Graphics::bounds(const Matrix& m) const {
    if (commands_.empty()) {
        // With nothing drawn, the result is the transformed empty rectangle.
        return m.transformRect({});
    }
    Rectangle r;
    bool set = false;
    for (const auto& cmd : commands_) {
        if (!cmd.hasBounds) {
            continue;
        }
        // Each command's bounds are transformed before merging, which fits a rotated shape more
        // tightly than transforming one overall box.
        r = merge(r, m.transformRect(cmd.bounds), set);
        set = true;
    }
    return set ? r : m.transformRect({});
}

namespace {

// Casts a horizontal ray from x,y toward +x and toggles inside at each crossing, over all contours
// together, so overlapping contours cancel and form holes.
bool insideEvenOdd(const GraphicsCommand& cmd, double x, double y) {
    bool inside = false;
    for (std::size_t c = 0; c < cmd.contours.size(); ++c) {
        std::size_t begin = cmd.contours[c];
        std::size_t end = c + 1 < cmd.contours.size() ? cmd.contours[c + 1] : cmd.points.size();
        // Contours of fewer than three points enclose no area and are skipped.
        if (end - begin < 3) {
            continue;
        }
        // j starts at the last point, so the edge from the last point back to the first is tested
        // too and each contour counts as closed.
        for (std::size_t i = begin, j = end - 1; i < end; j = i++) {
            const Point& a = cmd.points[i];
            const Point& b = cmd.points[j];
            // An edge counts only when its ends lie on opposite sides of y. That also makes b.y
            // differ from a.y, so the division below never divides by zero.
            if ((a.y > y) != (b.y > y)) {
                double xc = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (x < xc) {
                    inside = !inside;
                }
            }
        }
    }
    return inside;
}

}  // namespace

bool Graphics::hit(double x, double y) const {
    for (const auto& cmd : commands_) {
        if (cmd.type == GraphicsCommand::Type::Fill) {
            // Only Fill commands and Tiles commands are tested here; Stroke commands never
            // register a hit. The bounds check cheaply rejects points before the contour test.
            if (!cmd.points.empty() && cmd.bounds.contains(x, y) && insideEvenOdd(cmd, x, y)) {
                return true;
            }
        } else if (cmd.type == GraphicsCommand::Type::Tiles) {
            if (!cmd.bounds.contains(x, y)) {
                continue;
            }
            for (std::size_t i = 0; i + 2 < cmd.tiles.size(); i += 3) {
                // Each stored tile is tested with its sheet rectangle's size placed at the stored
                // x,y.
                Rectangle t = cmd.sheet->tileRect(static_cast<int>(cmd.tiles[i + 2]));
                if (Rectangle(cmd.tiles[i], cmd.tiles[i + 1], t.width, t.height).contains(x, y)) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace ysmar::platform
