/*
 * Hands the change to DelayedActions in a callback holding a Ref, which tests false once the
 * object is destroyed.
 */
#include "persistence/SceneObjectExtension.h"

#include "persistence/DelayedActions.h"
#include "platform/core/SceneObject.h"

namespace orb {

void SceneObjectExtension::SetActive(SceneObject& go, bool state, float delay) {
    DelayedActions::ActionDelayed(
        [target = go.ref(), state] {
            if (target) {
                target->SetActive(state);
            }
        },
        delay);
}

}  // namespace orb
