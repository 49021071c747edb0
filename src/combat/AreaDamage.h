#pragma once

#include <cstdint>
#include <vector>

#include "field/Circle.h"
#include "field/GameFieldController.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "ui/format/NumericHelpers.h"

namespace orb {

// The splash of an area hit, shared by the prestige balls and the tap's size booster: every other circle
// whose collider reaches into the disc of radius range around centre takes ((dist − range) / range, in
// float) × damage × 0.75, clamped to [1, the largest float]. The factor is negative for every centre inside
// the disc, so those neighbours take exactly 1; only circles reaching in from beyond the range take more.
//
// The neighbours are aimed at before the struck circle takes its hit and landed on afterwards: a killing
// hit lays out the next level at once, and its splash must never reach the circles of that level.
class AreaDamage {
  public:
    static constexpr float kFalloff = 0.75f;
    static constexpr double kDamageMin = 1.0;
    static constexpr double kDamageMax = 3.4028234663852886e38;

    // Notes every neighbour of struck and what it will take; the buffers are reused between hits.
    void Aim(PhysicsWorld& physics, const Circle* struck, Vector2 centre, float range, double damage) {
        _targets.clear();
        // Circles are found by their one circle shape: the discs query leaves the walls out instead of
        // testing each against the disc, and finds the same circles in the same order.
        physics.OverlapCircleDiscs(centre, range, _overlaps);
        for (const ColliderDisc& found : _overlaps) {
            SceneObject& object = found.collider->sceneObject();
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
            _targets.push_back(
                {neighbour->RefTo(neighbour), neighbour->placement(), Clamp(amount, kDamageMin, kDamageMax)});
        }
    }

    // Calls hit(neighbour, amount) for each aimed neighbour that still stands where it stood when aimed.
    template <class Hit>
    void Land(Hit&& hit) {
        for (const Target& target : _targets) {
            Circle* neighbour = target.circle.get();
            if (neighbour && neighbour->placement() == target.placement &&
                neighbour->sceneObject().activeInHierarchy()) {
                hit(*neighbour, target.amount);
            }
        }
        _targets.clear();
    }

  private:
    struct Target {
        Ref<Circle> circle;
        uint32_t placement = 0;
        double amount = 0.0;
    };

    std::vector<ColliderDisc> _overlaps;
    std::vector<Target> _targets;
};

}  // namespace orb
