/*
 * Turns a transform a little further on each Update by speed times the frame's duration, so the
 * rate in degrees per second holds at any frame rate.
 */
#include "ui/UIRotate.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/RectTransform.h"

namespace orb {

void UIRotate::Awake() {
    rect = sceneObject().GetComponent<RectTransform>();
}

void UIRotate::Update() {
    if (rect) {
        Transform& t = rect->transform();
        t.setLocalRotation(t.localRotation() + speed * scene().clock().deltaTime());
    }
}

void Rotation::Update() {
    transform().setLocalRotation(transform().localRotation() + _speed * scene().clock().deltaTime());
}

}  // namespace orb
