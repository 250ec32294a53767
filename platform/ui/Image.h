#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"

namespace Platform {
struct Sprite;
}

namespace Platform::UI {

enum class ImageType {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // nine slices: borders keep their size
    Filled,  // a part of the sprite, by fill amount
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A sprite (or plain colour without one) drawn over the rectangle.
class Image : public Graphic, public ILayoutElement {
public:
    // Sprites come from an atlas that outlives the image (SpriteAtlas::Get).
    const Sprite* sprite() const { return m_sprite; }
    void sprite(const Sprite* value);

    ImageType type() const { return m_type; }
    void type(ImageType value);
    // Simple and filled images keep the sprite's aspect, fitted inside the rectangle.
    bool preserveAspect() const { return m_preserveAspect; }
    void preserveAspect(bool value);
    // Sliced: draw the middle slice too.
    bool fillCenter() const { return m_fillCenter; }
    void fillCenter(bool value);
    // Sliced: sprite pixels per canvas unit for the borders.
    float pixelsPerUnitMultiplier() const { return m_pixelsPerUnit; }
    void pixelsPerUnitMultiplier(float value);

    FillMethod fillMethod() const { return m_fillMethod; }
    void fillMethod(FillMethod value);
    // One of OriginHorizontal, OriginVertical or Origin360 as int, after the method.
    int fillOrigin() const { return m_fillOrigin; }
    void fillOrigin(int value);
    // Kept within [0, 1].
    float fillAmount() const { return m_fillAmount; }
    void fillAmount(float value);
    // Radial fills turn clockwise from the origin (else counter-clockwise).
    bool fillClockwise() const { return m_fillClockwise; }
    void fillClockwise(bool value);

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Populate(DrawList& list, const DrawState& state) override;

    float minSize(int axis) const override;
    float preferredSize(int axis) const override;
    float flexibleSize(int axis) const override;

private:
    Rect DrawnRect() const;
    void PopulateSimple(DrawList& list, const DrawState& state, const Rect& r, const Color& c);
    void PopulateSliced(DrawList& list, const DrawState& state, const Rect& r, const Color& c);
    void PopulateFilled(DrawList& list, const DrawState& state, const Rect& r, const Color& c);

    const Sprite* m_sprite = nullptr;
    ImageType m_type = ImageType::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    float m_pixelsPerUnit = 1.0f;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
};

} // namespace Platform::UI
