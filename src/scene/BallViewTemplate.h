#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "combat/BallView.h"
#include "platform/core/Template.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace orb {

class BallUpgradeable;
struct BallTypeSettings;

// The recipe of one ball type's view: a dynamic body that bounces off everything without losing speed or
// spinning, its circle collider, the BallView, and a child that shows the type's face.
class BallViewTemplate : public Template {
  public:
    // The collider's radius in world units at scale 1; the face picture covers the same disc.
    static constexpr float kRadius = 0.3f;
    static constexpr int kSortingOrder = 20;
    // Side in pixels of the two blurred pictures.
    static constexpr int kBlurredSize = 48;
    static constexpr const char* kTag = "Ball";
    static constexpr const char* kFaceChildName = "Face";

    // The type's face drawn in its colour, with the type's speed.
    explicit BallViewTemplate(const BallTypeSettings& type);
    BallViewTemplate(std::string name, Sprite face);

    BallViewSettings view;
    float radius = kRadius;
    Vector3 scale = Vector3::one();
    float mass = 1.0f;
    Sprite sprite;
    Sprite spriteBlurredLow;
    Sprite spriteBlurredHi;
    int sortingOrder = kSortingOrder;

    void Build(SceneObject& root) const override;

    // One template per type; each type is given its template and its pictures. The caller keeps the templates
    // alive as long as the scene uses them.
    static std::vector<std::unique_ptr<BallViewTemplate>> ForBalls(std::span<BallUpgradeable* const> balls);
};

}  // namespace orb
