#pragma once

#include <vector>

#include "field/Circle.h"
#include "field/GameFieldController.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "ui/NumericHelpers.h"

namespace orb {

// The splash of an area hit, shared by the prestige balls and the tap's size booster: every other circle
// whose collider reaches into the disc of radius range around centre takes ((dist − range) / range, in
// float) × damage × 0.75, clamped to [1, the largest float]. The factor is negative for every centre inside
// the disc, so those neighbours take exactly 1; only circles reaching in from beyond the range take more.
class AreaDamage {
  public:
    static constexpr float kFalloff = 0.75f;
    static constexpr double kDamageMin = 1.0;
    static constexpr double kDamageMax = 3.4028234663852886e38;

    AreaDamage() = delete;

    // Calls hit(neighbour, amount) for each neighbour of struck; buffer is the caller's, reused between hits.
    template <class Hit>
    static void Splash(PhysicsWorld& physics, std::vector<Collider2D*>& buffer, const Circle* struck,
                       Vector2 centre, float range, double damage, Hit&& hit) {
        physics.OverlapCircleAll(centre, range, buffer);
        for (Collider2D* collider : buffer) {
            SceneObject& object = collider->sceneObject();
            if (!object.CompareTag(GameFieldController::kCircleTag)) {
                continue;
            }
            Circle* neighbour = object.GetComponent<Circle>();
            if (!neighbour || neighbour == struck) {
                continue;
            }
            const float dist = Vector2::Distance(centre, object.transform().position().xy());
            const float falloff = (dist - range) / range;
            const double amount = damage * static_cast<double>(falloff) * static_cast<double>(kFalloff);
            hit(*neighbour, Clamp(amount, kDamageMin, kDamageMax));
        }
    }
};

}  // namespace orb
