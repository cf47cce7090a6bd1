// Bar and radial progress indicators that show part of a sprite's picture.
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class ProgressBar : public Node {
public:
    enum class Kind { Radial, Bar };

    // Wraps the sprite (retained); content size is the sprite's. Starts as a radial at 0 %.
    static ProgressBar* create(Sprite* sprite);

    void setKind(Kind kind) { kind_ = kind; }
    Kind getKind() const { return kind_; }
    // Clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    // Bar: where the bar grows from, in fractions of the size (0, 0.5) = from the left edge.
    // Radial: the centre of the sweep.
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar only: (1, 0) grows horizontally, (0, 1) vertically, (1, 1) both.
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    Sprite* getSprite() const { return sprite_; }

    void setOpacity(std::uint8_t opacity) override;
    void draw(Renderer& renderer, const Transform& world, const Transform& parentWorld) const override;
    void needPictures(Renderer& renderer) const override;
    ProgressBar* asProgressBar() override { return this; }
    ~ProgressBar() override;

protected:
    ProgressBar() = default;

private:
    Sprite* sprite_ = nullptr;  // retained, not a child
    Kind kind_ = Kind::Radial;
    float percentage_ = 0.0f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 1.0f};
};

}  // namespace engine
