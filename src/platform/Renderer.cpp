/*
 * Software rasteriser that paints display-object trees, bitmaps, vector fills, strokes and tile
 * batches into 32-bit pixels with alpha in the top byte. render and renderSubtree walk the tree
 * through renderNode, which concatenates each node's matrix and colour transform and narrows a
 * pixel clip by mask bounds. drawCommand sends fills to edge scan conversion, strokes to coverage
 * marking and tiles to run copying, and drawImage samples bitmaps by inverse mapping. begin sets
 * the target state that every helper shares, and the scratch vectors are reused between calls.
 * fingerprint hashes what renderNode reads.
 */
#include "platform/Renderer.h"

#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ysmar::platform {

namespace {

// Transforms built from a scaled parent and its inverse are off by rounding noise, and
// shapes on half pixels put pixel centres exactly on edges. Every test is therefore made
// at a point a hair right of and below the pixel centre: edges and texel boundaries
// through the centre always fall the same way, mirrored or not.
constexpr double kEps = 1e-7;

// Whole pixels from coordinates, safe for huge or NaN values (a stray coordinate must
// not turn into undefined behaviour; it just lands far outside the target).
inline int toInt(double v) {
    // NaN fails the comparison, so it takes this branch and becomes -1e9.
    if (!(v > -1e9)) {
        return -1000000000;
    }
    if (!(v < 1e9)) {
        return 1000000000;
    }
    return static_cast<int>(v);
}

inline int pixelStart(double v) {
    // Gives the first pixel whose test point (centre plus kEps) lies at or after v. A span
    // [pixelStart(a), pixelStart(b)) therefore holds the pixels whose test points fall between a
    // and b. For example, v = 2.5 gives 2 and v = 2.6 gives 3.
    return toInt(std::ceil(v - 0.5 - kEps));
}

inline bool nearly(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

inline bool isTranslation(const Matrix& m) {
    // This is a tolerant form of Matrix::isTranslation: rounding noise such as 0.9999999999 from
    // inverse products still counts as unscaled.
    return nearly(m.a, 1) && nearly(m.b, 0) && nearly(m.c, 0) && nearly(m.d, 1);
}

// A whole-number enlargement (2 or more) without rotation or mirroring: the same on both
// axes. 0 for any other matrix.
inline int wholeScale(const Matrix& m) {
    // The check m.a < 1.5 rules out unit scale, shrinking and negative a (mirroring). For example,
    // a = d = 3.0000000001 gives 3, while a = d = 2.5 gives 0 because it is not near its rounded
    // value. Scales above 64 also give 0.
    if (!nearly(m.b, 0) || !nearly(m.c, 0) || !nearly(m.a, m.d) || m.a < 1.5) {
        return 0;
    }
    const double k = std::round(m.a);
    return nearly(m.a, k) && k <= 64 ? static_cast<int>(k) : 0;
}

inline bool wholePixel(double v) {
    return std::abs(v - std::round(v)) < 1e-6;
}

inline std::uint32_t div255(std::uint32_t x) {
    // Rounded division by 255 for a product of two bytes. For example, 255*255 = 65025 gives 255,
    // and 128*255 = 32640 gives 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Source-over onto an opaque destination.
inline void blendOpaque(std::uint32_t& d, std::uint32_t s) {
    std::uint32_t a = s >> 24;
    // Clear and fully opaque sources skip the arithmetic, which would return the destination or
    // the source anyway.
    if (a == 0) {
        return;
    }
    if (a == 255) {
        d = s;
        return;
    }
    std::uint32_t ia = 255 - a;
    // Red and blue blend together in one word, each in its own 16-bit lane with 0x800080 as the
    // two rounding halves. Each lane is then divided by 255 with div255's add-and-shift, and green
    // is done separately. The result is always opaque.
    std::uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * ia + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    std::uint32_t g = div255(((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * ia);
    d = 0xFF000000u | rb | (g << 8);
}

// blendOpaque over a row of n pixels; gives exactly the same pixels, four at a time.
inline void blendRowOpaque(std::uint32_t* d, const std::uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Only on SSE2 builds: four pixels at a time in 16-bit lanes, with results equal to
    // blendOpaque.
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto mix = [&](__m128i src, __m128i dst) {
        // The shuffles copy each pixel's alpha into all four of its lanes. The alpha lane's own
        // result is thrown away by the OR with opaque after packing.
        __m128i a =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        // Each sum is at most 255*255 + 128, so the 16-bit lanes never wrap. The shift-add below
        // is div255 per lane.
        __m128i t = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, _mm_sub_epi16(full, a))), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    // Loads and stores are unaligned, so d and s need no particular alignment.
    for (; i + 4 <= n; i += 4) {
        __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Four opaque or four clear source pixels (most of a darkness mask or a shadow) need
        // no arithmetic: the mix below would give the source, or the destination, as it is.
        const __m128i alphas = _mm_and_si128(s4, opaque);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), s4);
            continue;
        }
        __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(d4, opaque));
            continue;
        }
        __m128i lo = mix(_mm_unpacklo_epi8(s4, zero), _mm_unpacklo_epi8(d4, zero));
        __m128i hi = mix(_mm_unpackhi_epi8(s4, zero), _mm_unpackhi_epi8(d4, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    // The tail of fewer than four pixels, or the whole row without SSE2, uses the scalar blend.
    for (; i < n; ++i) {
        blendOpaque(d[i], s[i]);
    }
}

// Source-over onto a destination with straight alpha.
inline void blendTransparent(std::uint32_t& d, std::uint32_t s) {
    std::uint32_t sa = s >> 24;
    if (sa == 0) {
        return;
    }
    std::uint32_t da = d >> 24;
    // A clear destination simply takes the source, alpha included.
    if (sa == 255 || da == 0) {
        d = s;
        return;
    }
    // dw is what remains of the destination's weight, da*(1 - sa). The output alpha is sa + dw,
    // and each channel is the rounded weighted mean. For example, sa = 128 over da = 255 gives dw
    // = 127 and oa = 255.
    std::uint32_t dw = div255(da * (255 - sa));
    std::uint32_t oa = sa + dw;
    auto channel = [&](int shift) {
        std::uint32_t sc = (s >> shift) & 0xFF;
        std::uint32_t dc = (d >> shift) & 0xFF;
        return ((sc * sa + dc * dw + oa / 2) / oa) << shift;
    };
    d = (oa << 24) | channel(16) | channel(8) | channel(0);
}

inline int clampByte(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

}  // namespace

Renderer::PixelTransform::PixelTransform(const ColorTransform& ct) {
    // Multipliers become 16.16 fixed point. They are clamped to ±127 so that 255 times a
    // multiplier still fits in an int. Offsets are clamped to ±1024 and rounded to whole steps.
    auto mul = [](double v) { return static_cast<int>(std::lround(std::clamp(v, -127.0, 127.0) * 65536)); };
    auto off = [](double v) { return static_cast<int>(std::lround(std::clamp(v, -1024.0, 1024.0))); };
    rm = mul(ct.redMultiplier);
    gm = mul(ct.greenMultiplier);
    bm = mul(ct.blueMultiplier);
    am = mul(ct.alphaMultiplier);
    ro = off(ct.redOffset);
    go = off(ct.greenOffset);
    bo = off(ct.blueOffset);
    ao = off(ct.alphaOffset);
    // alphaOnly means only the alpha multiplier may differ, so callers can keep the colour
    // channels and change alpha alone. identity also needs am to be exactly 65536, and then
    // callers skip apply entirely.
    alphaOnly = rm == 65536 && gm == 65536 && bm == 65536 && ro == 0 && go == 0 && bo == 0 && ao == 0;
    identity = alphaOnly && am == 65536;
}

// Caches the target's pixel pointer, size and opacity for the draw helpers. render, renderSubtree
// and drawBitmap call it before drawing.
void Renderer::begin(BitmapData& target, const Rectangle* clip) {
    dst_ = target.pixels();
    dstW_ = target.width();
    dstH_ = target.height();
    dstOpaque_ = !target.transparent();
    (void)clip;
}

namespace {

Renderer::Clip targetClip(int w, int h, const Rectangle* clip) {
    // Starts with the whole target and shrinks it to the pixels whose test points lie inside the
    // clip rectangle. The result may end up empty.
    Renderer::Clip c{0, 0, w, h};
    if (clip) {
        c.x0 = std::max(c.x0, pixelStart(clip->left()));
        c.y0 = std::max(c.y0, pixelStart(clip->top()));
        c.x1 = std::min(c.x1, pixelStart(clip->right()));
        c.y1 = std::min(c.y1, pixelStart(clip->bottom()));
    }
    return c;
}

}  // namespace

void Renderer::render(const DisplayObject& object, BitmapData& target, const Matrix& toTarget,
                      const ColorTransform& colorTransform, const Rectangle* clip) {
    begin(target, clip);
    auto parent = object.parent();
    // topToTarget_ maps from the space of concatenatedMatrix results to the target: it undoes the
    // parent's concatenated matrix, then applies toTarget. maskClip uses it to place masks that
    // sit elsewhere in the tree.
    topToTarget_ = (parent ? parent->concatenatedMatrix() : Matrix()).inverted() * toTarget;
    renderNode(object, toTarget, colorTransform, targetClip(dstW_, dstH_, clip), false);
}

void Renderer::renderSubtree(const DisplayObject& object, BitmapData& target, const Matrix& toTarget,
                             const ColorTransform& colorTransform, const Rectangle* clip) {
    begin(target, clip);
    // Here toTarget already maps the object's own space, so the object's own concatenated matrix
    // is undone. asSource makes renderNode skip the object's matrix, colour transform, visibility
    // and mask.
    topToTarget_ = object.concatenatedMatrix().inverted() * toTarget;
    renderNode(object, toTarget, colorTransform, targetClip(dstW_, dstH_, clip), true);
}

namespace {

// FNV-1a over 64-bit words.
class Fingerprint {
public:
    // Each 64-bit value is XORed in and then multiplied by the prime, so the order of additions
    // matters.
    void add(std::uint64_t v) { h_ = (h_ ^ v) * 1099511628211ull; }
    void add(double v) {
        std::uint64_t bits;
        // The exact bit pattern is hashed, so 0.0 and -0.0 give different fingerprints.
        std::memcpy(&bits, &v, sizeof bits);
        add(bits);
    }
    void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void add(const Matrix& m) {
        for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
            add(v);
        }
    }
    void add(const BitmapData* b) {
        add(static_cast<const void*>(b));
        if (b) {
            // Pixels are never hashed: a bitmap contributes only its address and version().
            add(b->version());
        }
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

// Mirrors Renderer::renderNode: what it skips is left out, everything it reads goes in.
void addNode(const DisplayObject& node, Fingerprint& f) {
    f.add(static_cast<const void*>(&node));
    if (!node.visible() || node.isMask()) {
        // Hidden nodes and masks add a fixed zero after their address, matching renderNode's early
        // return for them.
        f.add(std::uint64_t{0});
        return;
    }
    f.add(node.matrix());
    const ColorTransform& ct = node.colorTransform();
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset,
                     ct.greenOffset, ct.blueOffset, ct.alphaOffset}) {
        f.add(v);
    }
    if (const auto& mask = node.mask()) {
        // The clip is the mask's bounds where the mask is.
        f.add(static_cast<const void*>(mask.get()));
        // Uses the same choice of matrix as maskClip, together with the mask's own-space bounds
        // that set the clip.
        f.add(mask->parent() ? mask->concatenatedMatrix() : mask->matrix());
        const Rectangle r = mask->getBounds(mask.get());
        for (double v : {r.x, r.y, r.width, r.height}) {
            f.add(v);
        }
    }
    if (const Graphics* g = node.graphicsContent()) {
        f.add(static_cast<const void*>(g));
        // Besides stamp(), only the bitmaps and tile sheets that commands use are added. Each
        // contributes its address, with a version or tile count.
        f.add(g->stamp());
        for (const auto& cmd : g->commands()) {
            if (cmd.bitmap) {
                f.add(cmd.bitmap.get());
            }
            if (cmd.sheet) {
                f.add(static_cast<const void*>(cmd.sheet.get()));
                f.add(static_cast<std::uint64_t>(cmd.sheet->tileCount()));
                f.add(cmd.sheet->bitmap().get());
            }
        }
    }
    if (const BitmapData* b = node.bitmapContent()) {
        f.add(b);
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        // The child count is added so that the same nodes nested differently hash differently.
        f.add(static_cast<std::uint64_t>(sprite->children().size()));
        for (const auto& child : sprite->children()) {
            addNode(*child, f);
        }
    }
}

}  // namespace

std::uint64_t Renderer::fingerprint(const DisplayObject& object) {
    Fingerprint f;
    addNode(object, f);
    return f.value();
}

void Renderer::drawBitmap(const BitmapData& source, BitmapData& target, const Matrix& toTarget,
                          const ColorTransform& colorTransform, const Rectangle* clip) {
    begin(target, clip);
    // The whole source is drawn with its width as the stride and without mirroring.
    drawImage(source.pixels(), source.width(), source.width(), source.height(), toTarget,
              PixelTransform(colorTransform), targetClip(dstW_, dstH_, clip), false);
}

Renderer::Clip Renderer::maskClip(const DisplayObject& node, const Matrix& parentMatrix, Clip clip) const {
    const auto& mask = node.mask();
    if (!mask) {
        return clip;
    }
    // A mask that is in the tree is placed by its own concatenated matrix through topToTarget_. A
    // mask without a parent is treated as a sibling of the node, in the parent's space. Only its
    // transformed bounding box narrows the clip.
    Matrix m = mask->parent() ? mask->concatenatedMatrix() * topToTarget_ : mask->matrix() * parentMatrix;
    Rectangle r = m.transformRect(mask->getBounds(mask.get()));
    clip.x0 = std::max(clip.x0, pixelStart(r.left()));
    clip.y0 = std::max(clip.y0, pixelStart(r.top()));
    clip.x1 = std::min(clip.x1, pixelStart(r.right()));
    clip.y1 = std::min(clip.y1, pixelStart(r.bottom()));
    return clip;
}

void Renderer::renderNode(const DisplayObject& node, const Matrix& parentMatrix,
                          const ColorTransform& parentCt, Clip clip, bool asSource) {
    Matrix m = parentMatrix;
    ColorTransform ct = parentCt;
    // asSource is true only for the root of renderSubtree; every child gets false.
    if (!asSource) {
        if (!node.visible() || node.isMask()) {
            return;
        }
        m = node.matrix() * parentMatrix;
        ct.concat(node.colorTransform());
        clip = maskClip(node, parentMatrix, clip);
    }
    // When the alpha multiplier and offset are both at most 0, every alpha ends at 0 or below, so
    // nothing could show.
    if (clip.empty() || (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0)) {
        return;
    }
    // Content paints in order: vector commands, then the bitmap, then each child over what came
    // before.
    if (const Graphics* g = node.graphicsContent()) {
        for (const auto& cmd : g->commands()) {
            drawCommand(cmd, m, ct, clip);
        }
    }
    if (const BitmapData* b = node.bitmapContent()) {
        drawImage(b->pixels(), b->width(), b->width(), b->height(), m, PixelTransform(ct), clip, false);
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        for (const auto& child : sprite->children()) {
            renderNode(*child, m, ct, clip, false);
        }
    }
}

void Renderer::addEdge(double x0, double y0, double x1, double y1) {
    // A horizontal edge crosses no row centre line, so it adds nothing.
    if (y0 == y1) {
        return;
    }
    // Edges are stored top to bottom and lose their direction, so fills use even-odd rather than
    // winding.
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // rowStart and rowEnd are the rows whose centre lines the edge spans. An edge from y 2.2 to
    // 2.4 spans none and is dropped.
    Edge e{x0, y0, x1, y1, (x1 - x0) / (y1 - y0), pixelStart(y0), pixelStart(y1)};
    if (e.rowStart < e.rowEnd) {
        edges_.push_back(e);
    }
}

template <class SpanFn>
void Renderer::scanEdges(const Clip& clip, SpanFn&& span) {
    if (edges_.empty()) {
        return;
    }
    // Edges are sorted by first row so each row only needs to take on edges from next onward.
    std::sort(edges_.begin(), edges_.end(),
              [](const Edge& a, const Edge& b) { return a.rowStart < b.rowStart; });
    // The scan stops at the lowest edge end or the clip bottom, whichever comes first.
    int rowEnd = clip.y0;
    for (const Edge& e : edges_) {
        rowEnd = std::max(rowEnd, e.rowEnd);
    }
    rowEnd = std::min(rowEnd, clip.y1);
    // Rows above the clip are skipped, but edges that start there still join active_ on the first
    // scanned row.
    int row = std::max(clip.y0, edges_.front().rowStart);
    active_.clear();
    std::size_t next = 0;
    for (; row < rowEnd; ++row) {
        while (next < edges_.size() && edges_[next].rowStart <= row) {
            if (edges_[next].rowEnd > row) {
                // active_ holds pointers into edges_, which stays unchanged for the whole scan.
                active_.push_back(&edges_[next]);
            }
            ++next;
        }
        active_.erase(
            std::remove_if(active_.begin(), active_.end(), [row](const Edge* e) { return e->rowEnd <= row; }),
            active_.end());
        crossings_.clear();
        // Each active edge is crossed at the row's centre line. For example, an edge from (0,0) to
        // (4,8) crosses row 1 (y 1.5) at x 0.75.
        double yc = row + 0.5;
        for (const Edge* e : active_) {
            crossings_.push_back(e->x0 + (yc - e->y0) * e->dxdy);
        }
        std::sort(crossings_.begin(), crossings_.end());
        // Sorted crossings pair up left to right (even-odd), and an unpaired last crossing is
        // ignored.
        for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2) {
            int i0 = std::max(clip.x0, pixelStart(crossings_[k]));
            int i1 = std::min(clip.x1, pixelStart(crossings_[k + 1]));
            if (i0 < i1) {
                span(row, i0, i1);
            }
        }
    }
}

void Renderer::fillSolidSpan(int row, int i0, int i1, std::uint32_t color) {
    std::uint32_t* d = dst_ + static_cast<std::size_t>(row) * dstW_;
    // Opaque colours simply overwrite, and anything else blends by the target's kind.
    if ((color >> 24) == 255) {
        std::fill(d + i0, d + i1, color);
    } else if (dstOpaque_) {
        for (int i = i0; i < i1; ++i) {
            blendOpaque(d[i], color);
        }
    } else {
        for (int i = i0; i < i1; ++i) {
            blendTransparent(d[i], color);
        }
    }
}

void Renderer::drawCommand(const GraphicsCommand& cmd, const Matrix& m, const ColorTransform& ct,
                           const Clip& clip) {
    if (!cmd.hasBounds) {
        return;
    }
    // Skip whatever lies wholly outside the target (big maps, scrolled-away chunks). The
    // margin covers the thinnest lines, which are one target pixel wide whatever the scale.
    Rectangle r = m.transformRect(cmd.bounds);
    // The bounds test uses the transformed command bounds against the clip, with one pixel of
    // slack on every side.
    if (r.right() + 1 < clip.x0 || r.left() - 1 > clip.x1 || r.bottom() + 1 < clip.y0 ||
        r.top() - 1 > clip.y1) {
        return;
    }
    // Tiles and strokes have their own paths; only fills continue below.
    switch (cmd.type) {
        case GraphicsCommand::Type::Tiles:
            drawTiles(cmd, m, ct, clip);
            return;
        case GraphicsCommand::Type::Stroke:
            drawStroke(cmd, m, ct, clip);
            return;
        case GraphicsCommand::Type::Fill:
            break;
    }
    if (cmd.points.empty()) {
        return;
    }
    PixelTransform pt(ct);
    std::uint32_t solid = 0;
    // A solid fill turns cmd.alpha (0 to 1) into a byte beside the RGB colour, then applies the
    // colour transform. For example, alpha 0.5 gives 128. A bitmap fill without a bitmap or with
    // an empty one draws nothing.
    if (!cmd.bitmapFill) {
        int a = clampByte(static_cast<int>(std::lround(std::clamp(cmd.alpha, 0.0, 1.0) * 255)));
        solid = pt.apply((static_cast<std::uint32_t>(a) << 24) | cmd.color);
        if ((solid >> 24) == 0) {
            return;
        }
    } else if (!cmd.bitmap || cmd.bitmap->width() == 0 || cmd.bitmap->height() == 0) {
        return;
    }
    edges_.clear();
    // contours holds each contour's first point index; the last contour runs to the end of points.
    for (std::size_t c = 0; c < cmd.contours.size(); ++c) {
        std::size_t begin = cmd.contours[c];
        std::size_t end = c + 1 < cmd.contours.size() ? cmd.contours[c + 1] : cmd.points.size();
        // A contour with fewer than two points encloses nothing.
        if (end - begin < 2) {
            continue;
        }
        Point first = m.transformPoint(cmd.points[begin]);
        Point prev = first;
        for (std::size_t i = begin + 1; i < end; ++i) {
            Point p = m.transformPoint(cmd.points[i]);
            addEdge(prev.x, prev.y, p.x, p.y);
            prev = p;
        }
        // Each contour is closed back to its first point.
        addEdge(prev.x, prev.y, first.x, first.y);
    }
    if (!cmd.bitmapFill) {
        scanEdges(clip, [&](int row, int i0, int i1) { fillSolidSpan(row, i0, i1, solid); });
        return;
    }
    const BitmapData& bmp = *cmd.bitmap;
    const std::uint32_t* src = bmp.pixels();
    int bw = bmp.width(), bh = bmp.height();
    // inv maps target pixels back to bitmap pixels, through the node matrix and then the fill's
    // bitmapMatrix.
    Matrix inv = (cmd.bitmapMatrix * m).inverted();
    bool repeat = cmd.repeat;
    // The bitmap pixel at (iu, iv), wrapped or clamped into the bitmap.
    auto wrap = [&](int& iu, int& iv) {
        if (repeat) {
            // With repeat, indices wrap into range; for example, iu = -1 with bw = 16 becomes 15.
            // Without repeat they clamp to the edge pixel.
            iu %= bw;
            iv %= bh;
            iu += iu < 0 ? bw : 0;
            iv += iv < 0 ? bh : 0;
        } else {
            iu = std::clamp(iu, 0, bw - 1);
            iv = std::clamp(iv, 0, bh - 1);
        }
    };
    auto put = [&](std::uint32_t& d, std::uint32_t px) {
        if (!pt.identity) {
            px = pt.apply(px);
        }
        if (dstOpaque_) {
            blendOpaque(d, px);
        } else {
            blendTransparent(d, px);
        }
    };
    // Only a and b matter here, because along one row u steps by inv.a and v by inv.b.
    if (inv.a == 1 && inv.b == 0) {
        // The bitmap lies unscaled and unturned on the target: a span reads one bitmap row,
        // column after column, so the wrap is a step rather than a division per pixel. The
        // pixels are exactly those of the general loop below.
        // A fill that only fades (fog, shadows) onto an opaque target: each run's alpha is
        // looked up once per pixel into a scratch row, which then blends four at a time.
        const bool fadeRows = pt.alphaOnly && !pt.identity && dstOpaque_;
        std::uint8_t fade[256];
        if (fadeRows) {
            for (std::uint32_t a = 0; a < 256; ++a) {
                // fade[a] is the transformed alpha for source alpha a. The colour channels stay as
                // they are because the transform is alpha-only.
                fade[a] = static_cast<std::uint8_t>(pt.apply(a << 24) >> 24);
            }
        }
        scanEdges(clip, [&](int row, int i0, int i1) {
            std::uint32_t* d = dst_ + static_cast<std::size_t>(row) * dstW_;
            // The span's first test point, mapped into the bitmap, gives its starting column and
            // row.
            Point p = inv.transformPoint({i0 + 0.5 + kEps, row + 0.5 + kEps});
            int iu = toInt(std::floor(p.x));
            int iv = toInt(std::floor(p.y));
            // In clamp mode, wrap clamps iu too, but the true column is restored so the runs below
            // know when the span is left or right of the bitmap. iv stays clamped.
            const int unclamped = iu;
            wrap(iu, iv);
            iu = repeat ? iu : unclamped;
            const std::uint32_t* line = src + static_cast<std::size_t>(iv) * bw;
            for (int i = i0; i < i1;) {
                // A run of consecutive bitmap columns; a clamped edge pixel is a run of one.
                const bool inside = repeat || (iu >= 0 && iu < bw);
                const int from = inside ? iu : std::clamp(iu, 0, bw - 1);
                // With repeat, bw = 16, iu = 10 and a 20-pixel span, the first run is 6 pixels to
                // the bitmap's end, then iu wraps to 0. Outside the bitmap without repeat, each
                // step is one clamped pixel.
                const int n = inside ? std::min(i1 - i, bw - iu) : 1;
                if (pt.identity && dstOpaque_) {
                    blendRowOpaque(d + i, line + from, n);
                } else if (fadeRows) {
                    // fadedRow_ only grows, to the longest run seen, and is reused.
                    if (fadedRow_.size() < static_cast<std::size_t>(n)) {
                        fadedRow_.resize(static_cast<std::size_t>(n));
                    }
                    const std::uint32_t* run = line + from;
                    for (int k = 0; k < n; ++k) {
                        fadedRow_[static_cast<std::size_t>(k)] =
                            (run[k] & 0xFFFFFFu) | (static_cast<std::uint32_t>(fade[run[k] >> 24]) << 24);
                    }
                    blendRowOpaque(d + i, fadedRow_.data(), n);
                } else {
                    for (int k = 0; k < n; ++k) {
                        put(d[i + k], line[from + k]);
                    }
                }
                i += n;
                // Only a run ending exactly at bw wraps to column 0; other runs just advance iu.
                iu = repeat && iu + n == bw ? 0 : iu + n;
            }
        });
        return;
    }
    // This is the general case for a scaled or turned bitmap: each pixel maps on its own.
    scanEdges(clip, [&](int row, int i0, int i1) {
        std::uint32_t* d = dst_ + static_cast<std::size_t>(row) * dstW_;
        Point p = inv.transformPoint({i0 + 0.5 + kEps, row + 0.5 + kEps});
        double u = p.x, v = p.y;
        // u and v step by the mapped one-pixel move along x. floor keeps negative positions
        // correct before wrapping.
        for (int i = i0; i < i1; ++i, u += inv.a, v += inv.b) {
            int iu = toInt(std::floor(u));
            int iv = toInt(std::floor(v));
            wrap(iu, iv);
            put(d[i], src[static_cast<std::size_t>(iv) * bw + iu]);
        }
    });
}

void Renderer::drawStroke(const GraphicsCommand& cmd, const Matrix& m, const ColorTransform& ct,
                          const Clip& clip) {
    PixelTransform pt(ct);
    int a = clampByte(static_cast<int>(std::lround(std::clamp(cmd.alpha, 0.0, 1.0) * 255)));
    std::uint32_t color = pt.apply((static_cast<std::uint32_t>(a) << 24) | cmd.color);
    if ((color >> 24) == 0 || clip.empty()) {
        return;
    }
    // The width factor is the square root of the area factor, one number even for unequal or
    // skewed scales. For example, scaleX 2 and scaleY 8 give 4.
    double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    // Lines are never thinner than one target pixel.
    double t = std::max(1.0, cmd.thickness * scale);
    // Mark every covered pixel first, then paint each once: joints and overlapping
    // segments must not blend twice.
    std::size_t need = static_cast<std::size_t>(dstW_) * dstH_;
    // coverage_ covers the whole target and only grows. Every mark is cleared again as it is
    // painted, so the buffer is all zero for the next stroke.
    if (coverage_.size() < need) {
        coverage_.assign(need, 0);
    }
    // minRow and maxRow start crossed, so a stroke that marks nothing paints no rows.
    int minRow = clip.y1, maxRow = clip.y0;
    auto mark = [&](int row, int i0, int i1) {
        std::memset(coverage_.data() + static_cast<std::size_t>(row) * dstW_ + i0, 1, i1 - i0);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row + 1);
    };
    for (std::size_t c = 0; c < cmd.contours.size(); ++c) {
        std::size_t begin = cmd.contours[c];
        std::size_t end = c + 1 < cmd.contours.size() ? cmd.contours[c + 1] : cmd.points.size();
        for (std::size_t i = begin; i + 1 < end; ++i) {
            Point p0 = m.transformPoint(cmd.points[i]);
            Point p1 = m.transformPoint(cmd.points[i + 1]);
            double dx = p1.x - p0.x, dy = p1.y - p0.y;
            double len = std::hypot(dx, dy);
            // A zero-length segment points along x, so it still marks a t by t square.
            double ux = len > 0 ? dx / len : 1, uy = len > 0 ? dy / len : 0;
            double nx = -uy * t / 2, ny = ux * t / 2;
            double ex = ux * t / 2, ey = uy * t / 2;
            // Each segment becomes a quad widened by half the thickness on both sides and
            // lengthened by half at both ends, so neighbouring segments overlap at joints.
            Point q[4] = {{p0.x - ex + nx, p0.y - ey + ny},
                          {p1.x + ex + nx, p1.y + ey + ny},
                          {p1.x + ex - nx, p1.y + ey - ny},
                          {p0.x - ex - nx, p0.y - ey - ny}};
            edges_.clear();
            for (int k = 0; k < 4; ++k) {
                addEdge(q[k].x, q[k].y, q[(k + 1) % 4].x, q[(k + 1) % 4].y);
            }
            // Each segment is scanned on its own, into coverage only.
            scanEdges(clip, mark);
        }
    }
    // Only the marked rows are visited, and each mark is cleared as it is painted.
    for (int row = minRow; row < maxRow; ++row) {
        std::uint8_t* cov = coverage_.data() + static_cast<std::size_t>(row) * dstW_;
        std::uint32_t* d = dst_ + static_cast<std::size_t>(row) * dstW_;
        for (int i = clip.x0; i < clip.x1; ++i) {
            if (cov[i]) {
                cov[i] = 0;
                if (dstOpaque_) {
                    blendOpaque(d[i], color);
                } else {
                    blendTransparent(d[i], color);
                }
            }
        }
    }
}

void Renderer::drawTiles(const GraphicsCommand& cmd, const Matrix& m, const ColorTransform& ct,
                         const Clip& clip) {
    const Tilesheet& sheet = *cmd.sheet;
    // prepare is called before the sheet's tiles, row runs and bitmap are read.
    sheet.prepare();
    const BitmapData& bmp = *sheet.bitmap();
    const std::uint32_t* src = bmp.pixels();
    int stride = bmp.width();
    const auto& tiles = sheet.tiles();
    const auto& rowRuns = sheet.rowRuns();
    const auto& runs = sheet.runs();
    PixelTransform pt(ct);
    bool mirror = (cmd.flags & Tilesheet::TILE_MIRROR_X) != 0;
    bool translate = isTranslation(m);
    const double* data = cmd.tiles.data();
    std::size_t count = cmd.tiles.size();
    // cmd.tiles is packed as x, y, id triples; a trailing partial triple is ignored.
    for (std::size_t k = 0; k + 2 < count; k += 3) {
        int id = static_cast<int>(data[k + 2]);
        // Ids outside the sheet and tiles of zero size are skipped.
        if (id < 0 || id >= static_cast<int>(tiles.size())) {
            continue;
        }
        const Tilesheet::Tile& tile = tiles[id];
        if (tile.w == 0 || tile.h == 0) {
            continue;
        }
        double x = data[k], y = data[k + 1];
        const std::uint32_t* tileSrc = src + static_cast<std::size_t>(tile.y) * stride + tile.x;
        // With any scale or turn, each tile gets its own placed matrix. Whole-number enlargements
        // at whole pixels take the block path, and anything else goes to the general sampler.
        if (!translate) {
            Matrix placed = Matrix::translation(x, y) * m;
            const int scale = wholeScale(placed);
            if (scale > 0 && wholePixel(placed.tx) && wholePixel(placed.ty)) {
                drawScaledTile(tile, tileSrc, stride, rowRuns, runs, scale, placed, pt, clip, mirror);
            } else {
                drawImage(tileSrc, stride, tile.w, tile.h, placed, pt, clip, mirror);
            }
            continue;
        }
        // For a pure translation, the tile's top-left pixel comes from pixelStart. r0..r1 and
        // cl..cr are the tile rows and columns inside the clip.
        int i0 = pixelStart(x + m.tx);
        int j0 = pixelStart(y + m.ty);
        int r0 = std::max(0, clip.y0 - j0);
        int r1 = std::min(tile.h, clip.y1 - j0);
        int cl = clip.x0 - i0;
        int cr = clip.x1 - i0;
        if (r0 >= r1 || cl >= tile.w || cr <= 0) {
            continue;
        }
        for (int r = r0; r < r1; ++r) {
            std::uint32_t* d = dst_ + static_cast<std::size_t>(j0 + r) * dstW_ + i0;
            const std::uint32_t* s = tileSrc + static_cast<std::size_t>(r) * stride;
            // This tile row's runs are runs[from..to). Pixels outside every run are never drawn.
            std::uint32_t from = rowRuns[tile.firstRow + r], to = rowRuns[tile.firstRow + r + 1];
            for (std::uint32_t q = from; q < to; ++q) {
                // Mirrored, a run at start s with length n lands at tile.w - s - n. For example,
                // with w 16, a run at 2 of length 3 covers columns 11 to 13.
                const Tilesheet::Run& run = runs[q];
                // Destination columns of the run (relative to i0).
                int a = mirror ? tile.w - (run.start + run.length) : run.start;
                int b = a + run.length;
                int da = std::max(a, cl), db = std::min(b, cr);
                if (da >= db) {
                    continue;
                }
                if (!mirror) {
                    // Opaque runs with no colour transform are copied as they are.
                    if (run.opaque && pt.identity) {
                        std::memcpy(d + da, s + da,
                                    static_cast<std::size_t>(db - da) * sizeof(std::uint32_t));
                    } else if (dstOpaque_ && pt.identity) {
                        blendRowOpaque(d + da, s + da, db - da);
                    } else if (dstOpaque_ && pt.alphaOnly && run.opaque) {
                        // A faded opaque run: one alpha for the whole run.
                        std::uint32_t a = static_cast<std::uint32_t>(
                            PixelTransform::clampByte((255 * pt.am + 32768) >> 16));
                        // The run's alpha is 255 * am, rounded from fixed point; for example, am
                        // 32768 (0.5) gives 128. A zero alpha draws nothing.
                        for (int i = da; a != 0 && i < db; ++i) {
                            blendOpaque(d[i], (s[i] & 0xFFFFFFu) | (a << 24));
                        }
                    } else if (dstOpaque_) {
                        for (int i = da; i < db; ++i) {
                            blendOpaque(d[i], pt.apply(s[i]));
                        }
                    } else {
                        for (int i = da; i < db; ++i) {
                            blendTransparent(d[i], pt.identity ? s[i] : pt.apply(s[i]));
                        }
                    }
                } else {
                    for (int i = da; i < db; ++i) {
                        // This reads the mirrored source column for destination column i.
                        std::uint32_t px = s[tile.w - 1 - i];
                        if (!pt.identity) {
                            px = pt.apply(px);
                        }
                        if (dstOpaque_) {
                            blendOpaque(d[i], px);
                        } else {
                            blendTransparent(d[i], px);
                        }
                    }
                }
            }
        }
    }
}

// Reached from drawTiles only when tx and ty are within 1e-6 of whole numbers, so rounding them
// gives the tile's top-left pixel.
void Renderer::drawScaledTile(const Tilesheet::Tile& tile, const std::uint32_t* tileSrc, int stride,
                              const std::vector<std::uint32_t>& rowRuns, const std::vector<Tilesheet::Run>& runs,
                              int scale, const Matrix& m, const PixelTransform& pt, const Clip& clip, bool mirror) {
    // Each tile pixel becomes a block of scale by scale pixels: the same pixels that
    // sampling the enlarged tile at pixel centres gives, without the per-pixel mapping.
    const int i0 = static_cast<int>(std::round(m.tx));
    const int j0 = static_cast<int>(std::round(m.ty));
    const int cl = clip.x0 - i0;
    const int cr = clip.x1 - i0;
    // Nothing is drawn when the enlarged tile lies wholly left or right of the clip.
    if (cl >= tile.w * scale || cr <= 0) {
        return;
    }
    // Rows are counted in the enlarged tile, from 0 to tile.h * scale, cut to the clip.
    const int row0 = std::max(0, clip.y0 - j0);
    const int row1 = std::min(tile.h * scale, clip.y1 - j0);
    const int width = tile.w * scale;
    if (static_cast<int>(scaledRow_.size()) < width) {
        scaledRow_.resize(static_cast<std::size_t>(width));
    }
    std::uint32_t* wide = scaledRow_.data();
    // widened records which tile row scaledRow_ holds, so each tile row is widened once for all
    // its output rows.
    int widened = -1;
    for (int row = row0; row < row1; ++row) {
        // For example, at scale 3, output rows 0 to 2 read tile row 0 and rows 3 to 5 read tile
        // row 1.
        const int r = row / scale;
        std::uint32_t* d = dst_ + static_cast<std::size_t>(j0 + row) * dstW_ + i0;
        if (widened != r) {
            // The tile row, each pixel repeated `scale` times (mirrored when asked).
            const std::uint32_t* s = tileSrc + static_cast<std::size_t>(r) * stride;
            for (int c = 0; c < tile.w; ++c) {
                std::uint32_t px = s[mirror ? tile.w - 1 - c : c];
                std::fill(wide + c * scale, wide + (c + 1) * scale, px);
            }
            widened = r;
        }
        const std::uint32_t from = rowRuns[tile.firstRow + r], to = rowRuns[tile.firstRow + r + 1];
        for (std::uint32_t q = from; q < to; ++q) {
            const Tilesheet::Run& run = runs[q];
            // Run bounds become output columns; scaledRow_ is already mirrored to match.
            const int a = (mirror ? tile.w - (run.start + run.length) : run.start) * scale;
            const int b = a + run.length * scale;
            const int da = std::max(a, cl), db = std::min(b, cr);
            if (da >= db) {
                continue;
            }
            const int n = db - da;
            if (run.opaque && pt.identity) {
                std::memcpy(d + da, wide + da, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
            } else if (dstOpaque_ && pt.identity) {
                blendRowOpaque(d + da, wide + da, n);
            } else {
                for (int i = da; i < db; ++i) {
                    const std::uint32_t px = pt.identity ? wide[i] : pt.apply(wide[i]);
                    if (dstOpaque_) {
                        blendOpaque(d[i], px);
                    } else {
                        blendTransparent(d[i], px);
                    }
                }
            }
        }
    }
}

void Renderer::drawImage(const std::uint32_t* src, int stride, int w, int h, const Matrix& m,
                         const PixelTransform& pt, const Clip& clip, bool mirror) {
    if (w <= 0 || h <= 0 || clip.empty()) {
        return;
    }
    auto put = [&](std::uint32_t& d, std::uint32_t s) {
        if (!pt.identity) {
            s = pt.apply(s);
        }
        if (dstOpaque_) {
            blendOpaque(d, s);
        } else {
            blendTransparent(d, s);
        }
    };
    // With no scale or turn, each destination pixel takes the source pixel at the same offset from
    // the origin found by pixelStart.
    if (isTranslation(m)) {
        int i0 = pixelStart(m.tx);
        int j0 = pixelStart(m.ty);
        int r0 = std::max(0, clip.y0 - j0), r1 = std::min(h, clip.y1 - j0);
        // r0..r1 and c0..c1 cut the image to the clip.
        int c0 = std::max(0, clip.x0 - i0), c1 = std::min(w, clip.x1 - i0);
        for (int r = r0; r < r1; ++r) {
            std::uint32_t* d = dst_ + static_cast<std::size_t>(j0 + r) * dstW_ + i0;
            const std::uint32_t* s = src + static_cast<std::size_t>(r) * stride;
            for (int c = c0; c < c1; ++c) {
                put(d[c], s[mirror ? w - 1 - c : c]);
            }
        }
        return;
    }
    // A matrix without an inverse gives no way back from target pixels to source pixels, so
    // nothing is drawn.
    if (!m.invertible()) {
        return;
    }
    // Only pixels in the image's transformed bounding box are visited. The extra column and row
    // cover the rounding of pixelStart.
    Rectangle box = m.transformRect({0, 0, double(w), double(h)});
    int x0 = std::max(clip.x0, pixelStart(box.left()));
    int x1 = std::min(clip.x1, pixelStart(box.right()) + 1);
    int y0 = std::max(clip.y0, pixelStart(box.top()));
    int y1 = std::min(clip.y1, pixelStart(box.bottom()) + 1);
    Matrix inv = m.inverted();
    for (int row = y0; row < y1; ++row) {
        std::uint32_t* d = dst_ + static_cast<std::size_t>(row) * dstW_;
        Point p = inv.transformPoint({x0 + 0.5 + kEps, row + 0.5 + kEps});
        double u = p.x, v = p.y;
        for (int i = x0; i < x1; ++i, u += inv.a, v += inv.b) {
            // Test points outside the source are skipped, leaving the corners of a turned image's
            // box untouched.
            if (!(u >= 0 && v >= 0 && u < w && v < h)) {
                continue;
            }
            // u and v are non-negative here, so truncation equals floor.
            int iu = static_cast<int>(u);
            int iv = static_cast<int>(v);
            put(d[i], src[static_cast<std::size_t>(iv) * stride + (mirror ? w - 1 - iu : iu)]);
        }
    }
}

}  // namespace ysmar::platform
