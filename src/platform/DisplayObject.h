#pragma once

#include "platform/ColorTransform.h"
#include "platform/EventDispatcher.h"
#include "platform/Matrix.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

#include <memory>
#include <string>

namespace ysmar::platform {

class BitmapData;
class Graphics;
class Sprite;
class Stage;

// A node of the display list. Display objects are always owned through std::shared_ptr
// (create them with std::make_shared); a parent owns its children, a child knows its
// parent only weakly.
//
// Transform: x, y, scaleX, scaleY (negative mirrors) and rotation in degrees make up the
// matrix; setting the matrix directly sets those values from it. alpha is the colour
// transform's alpha multiplier, so setting a colour transform sets alpha too.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override = default;

    std::string name;

    double x() const { return matrix_.tx; }
    double y() const { return matrix_.ty; }
    void setX(double v) { matrix_.tx = v; }
    void setY(double v) { matrix_.ty = v; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    // Degrees, clockwise on screen (y points down), kept in -180..180.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double alpha() const { return colorTransform_.alphaMultiplier; }
    void setAlpha(double v) { colorTransform_.alphaMultiplier = v; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    const Matrix& matrix() const { return matrix_; }
    void setMatrix(const Matrix& m);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct) { colorTransform_ = ct; }
    // From this object's space to the space of the top of its tree (the stage when on it).
    Matrix concatenatedMatrix() const;
    // This object's colour transform combined with those of all its ancestors.
    ColorTransform concatenatedColorTransform() const;

    // Only regions where the mask has content show. The mask's own position counts in its
    // parent's space (or in this object's parent's space when the mask has no parent); a
    // mask is clipped to its bounding rectangle on screen and is itself not drawn.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return maskUsers_ > 0; }

    std::shared_ptr<Sprite> parent() const { return parent_.lock(); }
    // The stage when this object is on it, else null.
    std::shared_ptr<Stage> stage() const;
    // The top of this object's tree (itself when it has no parent).
    std::shared_ptr<DisplayObject> root() const;

    // Bounds of everything drawn by this object and its children, in targetSpace's
    // coordinates (this object's own space when targetSpace is null).
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Size in the parent's space.
    double width() const;
    double height() const;
    // Sets scaleX (scaleY) to v divided by the unscaled, unrotated width (height); nothing
    // when that is zero.
    void setWidth(double v);
    void setHeight(double v);

    Point globalToLocal(const Point& stagePoint) const;
    Point localToGlobal(const Point& localPoint) const;
    // Does the point (stage coordinates) touch drawn content (shapeFlag) or the bounds?
    // Fills count whatever their alpha; invisible objects and masks do not count.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = true) const;

    // Bubbling events go on to every ancestor after the target.
    bool dispatchEvent(Event& event) override;

    // The object's own drawing (without children): renderers and hit tests read it.
    virtual const Graphics* graphicsContent() const { return nullptr; }
    virtual const BitmapData* bitmapContent() const { return nullptr; }
    // Bounds of the object's own drawing transformed by m.
    virtual Rectangle contentBounds(const Matrix& m) const;
    // Whether the own drawing covers a point given in this object's space.
    virtual bool hitContent(double localX, double localY) const;

protected:
    friend class Sprite;
    friend class Stage;

    // Bounds of this subtree (its own matrix not applied) transformed by m.
    Rectangle subtreeBounds(const Matrix& m) const;
    bool hitSubtree(const Point& stagePoint, const Matrix& parentMatrix) const;
    void rebuildMatrix();

    std::weak_ptr<Sprite> parent_;
    bool isStage_ = false;
    bool isSprite_ = false;

private:
    Matrix matrix_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    ColorTransform colorTransform_;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    std::shared_ptr<DisplayObject> mask_;
    int maskUsers_ = 0;
};

}  // namespace ysmar::platform
