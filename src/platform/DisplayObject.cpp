/*
 * Keeps an object's scale and rotation in step with its matrix, and composes matrices and colour
 * transforms up the parent chain. Bounds and hit tests walk the subtree, reaching a Sprite's
 * children by a static cast when isSprite_ is set. Setting a scale or the rotation rebuilds only
 * a, b, c and d, leaving the translation alone, while setMatrix goes the other way and derives
 * scale and rotation from a matrix. Events travel from the target up through its ancestors; there
 * is no capture phase.
 */
#include "platform/DisplayObject.h"

#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ysmar::platform {

namespace {

// cos and sin of a rotation in degrees, exact for multiples of 90 so that turned pixel
// art does not pick up rounding noise.
void cosSin(double degrees, double& cs, double& sn) {
    double q = degrees / 90.0;
    if (q == std::floor(q)) {
        // The double fmod folds negative quarter turns into 0..3: -90 degrees gives q = -1, then
        // -1 + 4 = 3, so cos 0 and sin -1.
        int k = static_cast<int>(std::fmod(std::fmod(q, 4.0) + 4.0, 4.0));
        static const double cosTable[4] = {1, 0, -1, 0};
        static const double sinTable[4] = {0, 1, 0, -1};
        cs = cosTable[k];
        sn = sinTable[k];
        return;
    }
    double r = degrees * std::numbers::pi / 180.0;
    cs = std::cos(r);
    sn = std::sin(r);
}

double normalizeDegrees(double degrees) {
    // The result lands in -180..180: 270 becomes -90 and -190 becomes 170, while 180 and -180 are
    // kept as they are.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) {
        r -= 360;
    } else if (r < -180) {
        r += 360;
    }
    return r;
}

}  // namespace

void DisplayObject::setScaleX(double v) {
    scaleX_ = v;
    rebuildMatrix();
}

void DisplayObject::setScaleY(double v) {
    scaleY_ = v;
    rebuildMatrix();
}

void DisplayObject::setRotation(double degrees) {
    rotation_ = normalizeDegrees(degrees);
    rebuildMatrix();
}

void DisplayObject::rebuildMatrix() {
    double cs, sn;
    cosSin(rotation_, cs, sn);
    matrix_.a = cs * scaleX_;
    matrix_.b = sn * scaleX_;
    matrix_.c = -sn * scaleY_;
    matrix_.d = cs * scaleY_;
}

void DisplayObject::setMatrix(const Matrix& m) {
    matrix_ = m;
    // The rotation and scales are derived so that rebuildMatrix gives back the same a, b, c, d:
    // a=-1, d=1 gives scaleX 1, scaleY -1 (negative determinant) and rotation 180, which rebuilds
    // to a=-1, d=1.
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    if (m.a * m.d - m.b * m.c < 0) {
        // A mirror: keep the rotation of the x axis, mirror y.
        scaleY_ = -scaleY_;
    }
    // A zero x axis has no direction, so the rotation is set to 0.
    rotation_ = (m.a == 0 && m.b == 0) ? 0 : std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix_;
    // The own matrix is combined with each ancestor's in turn, nearest parent first.
    for (auto p = parent(); p; p = p->parent()) {
        m.concat(p->matrix_);
    }
    return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform ct = colorTransform_;
    for (auto p = parent(); p; p = p->parent()) {
        ColorTransform outer = p->colorTransform_;
        // Each parent's transform wraps the result so far, so the nearest parent applies first and
        // the root applies last.
        outer.concat(ct);
        ct = outer;
    }
    return ct;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    // maskUsers_ counts how many objects use this one as a mask; setting the same mask again
    // decrements and then increments, so the count stays the same.
    if (mask_) {
        --mask_->maskUsers_;
    }
    mask_ = std::move(mask);
    if (mask_) {
        ++mask_->maskUsers_;
    }
}

std::shared_ptr<DisplayObject> DisplayObject::root() const {
    // The walk starts from the object itself; the result is null only when the object has no
    // parent and is not owned by a shared_ptr.
    std::shared_ptr<DisplayObject> top = std::const_pointer_cast<DisplayObject>(weak_from_this().lock());
    for (auto p = parent(); p; p = p->parent()) {
        top = p;
    }
    return top;
}

std::shared_ptr<Stage> DisplayObject::stage() const {
    if (isStage_) {
        return std::static_pointer_cast<Stage>(std::const_pointer_cast<DisplayObject>(shared_from_this()));
    }
    std::shared_ptr<Sprite> top = parent();
    if (!top) {
        return nullptr;
    }
    for (auto p = top->parent(); p; p = p->parent()) {
        top = p;
    }
    // A tree whose topmost ancestor is not a Stage has no stage.
    return top->isStage_ ? std::static_pointer_cast<Stage>(top) : nullptr;
}

Rectangle DisplayObject::contentBounds(const Matrix& m) const {
    if (const Graphics* g = graphicsContent()) {
        return g->bounds(m);
    }
    if (const BitmapData* b = bitmapContent()) {
        return m.transformRect(b->rect());
    }
    return {};
}

bool DisplayObject::hitContent(double localX, double localY) const {
    if (const Graphics* g = graphicsContent()) {
        return g->hit(localX, localY);
    }
    if (const BitmapData* b = bitmapContent()) {
        return b->rect().contains(localX, localY);
    }
    return false;
}

Rectangle DisplayObject::subtreeBounds(const Matrix& m) const {
    Rectangle r = contentBounds(m);
    if (isSprite_) {
        for (const auto& child : static_cast<const Sprite*>(this)->children()) {
            // Children that serve as masks take no part in the bounds.
            if (child->isMask()) {
                continue;
            }
            r = r.unionWith(child->subtreeBounds(child->matrix_ * m));
        }
    }
    return r;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (!targetSpace) {
        return subtreeBounds(Matrix());
    }
    if (targetSpace == this) {
        return subtreeBounds(Matrix());
    }
    Matrix m = concatenatedMatrix();
    m.concat(targetSpace->concatenatedMatrix().inverted());
    return subtreeBounds(m);
}

double DisplayObject::width() const {
    return subtreeBounds(matrix_).width;
}

double DisplayObject::height() const {
    return subtreeBounds(matrix_).height;
}

void DisplayObject::setWidth(double v) {
    // The width is taken untransformed, so rotation plays no part: content 40 wide set to 100
    // gives scaleX 2.5. Zero-width content keeps its scale.
    double own = subtreeBounds(Matrix()).width;
    if (own > 0) {
        setScaleX(v / own);
    }
}

void DisplayObject::setHeight(double v) {
    double own = subtreeBounds(Matrix()).height;
    if (own > 0) {
        setScaleY(v / own);
    }
}

Point DisplayObject::globalToLocal(const Point& stagePoint) const {
    return concatenatedMatrix().inverted().transformPoint(stagePoint);
}

Point DisplayObject::localToGlobal(const Point& localPoint) const {
    return concatenatedMatrix().transformPoint(localPoint);
}

namespace {

// Where the mask lets things show, as a rectangle in the space m maps the masked
// object's parent into.
bool maskAllows(const DisplayObject& masked, const Point& stagePoint, const Matrix& parentMatrix) {
    const auto& mask = masked.mask();
    if (!mask) {
        return true;
    }
    // An attached mask is placed by its own ancestors; a detached one is placed as if it were a
    // child of the masked object's parent.
    Matrix maskMatrix = mask->parent() ? mask->concatenatedMatrix() : mask->matrix() * parentMatrix;
    Rectangle r = mask->getBounds(mask.get());
    return maskMatrix.transformRect(r).containsPoint(stagePoint);
}

}  // namespace

bool DisplayObject::hitSubtree(const Point& stagePoint, const Matrix& parentMatrix) const {
    // Invisible objects and masks never take a hit, and neither do their children.
    if (!visible_ || isMask()) {
        return false;
    }
    if (!maskAllows(*this, stagePoint, parentMatrix)) {
        return false;
    }
    Matrix m = matrix_ * parentMatrix;
    // A collapsed matrix, such as a scale of 0, cannot map the point back, so it counts as a miss.
    if (!m.invertible()) {
        return false;
    }
    Point local = m.inverted().transformPoint(stagePoint);
    if (hitContent(local.x, local.y)) {
        return true;
    }
    // The object's own content is tested before its children, and children are tried in the order
    // they are stored.
    if (isSprite_) {
        for (const auto& child : static_cast<const Sprite*>(this)->children()) {
            if (child->hitSubtree(stagePoint, m)) {
                return true;
            }
        }
    }
    return false;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    Point p(stageX, stageY);
    if (!shapeFlag) {
        // Without shapeFlag only the bounding box is tested, taken in the root's space.
        return getBounds(root().get()).containsPoint(p);
    }
    auto par = parent();
    Matrix parentMatrix = par ? par->concatenatedMatrix() : Matrix();
    return hitSubtree(p, parentMatrix);
}

bool DisplayObject::dispatchEvent(Event& event) {
    // The path is fixed before any listener runs, and it holds shared pointers, so listeners that
    // move or drop objects neither change the route nor destroy a node still to be visited.
    std::vector<std::shared_ptr<DisplayObject>> path;
    auto self = weak_from_this().lock();
    if (!self) {
        return EventDispatcher::dispatchEvent(event);
    }
    path.push_back(self);
    if (event.bubbles()) {
        for (auto p = parent(); p; p = p->parent()) {
            path.push_back(p);
        }
    }
    event.target_ = this;
    for (std::size_t i = 0; i < path.size(); ++i) {
        event.phase_ = i == 0 ? Event::Phase::AtTarget : Event::Phase::Bubbling;
        path[i]->invokeListeners(event);
        // The listeners of the current node have all run before a stop is checked, so stopping
        // skips only the nodes further up.
        if (event.propagationStopped()) {
            break;
        }
    }
    // The phase and current target are cleared afterwards; the result is false when a listener
    // prevented the default.
    event.phase_ = Event::Phase::None;
    event.currentTarget_ = nullptr;
    return !event.isDefaultPrevented();
}

}  // namespace ysmar::platform
