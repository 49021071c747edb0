#include "scene/BallViewTemplate.h"

#include <utility>

#include "economy/BallTypeSettings.h"
#include "economy/BallUpgradeable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "scene/FaceArt.h"

namespace orb {
namespace {

// The picture's pixels per world unit, so that the drawn ball covers the collider.
float PixelsPerUnit(int pictureSize, float radius) {
    return static_cast<float>(pictureSize) * FaceArt::kBallRadiusShare / radius;
}

// Painted when first drawn: a headless run never pays for the faces.
Sprite SpriteOf(int size, Texture::Painter paint, const std::string& name, float radius) {
    return Sprite::Create(Texture::Painted(size, size, std::move(paint), name), PixelsPerUnit(size, radius));
}

}  // namespace

BallViewTemplate::BallViewTemplate(const BallTypeSettings& type) : Template("Ball " + type.name) {
    view.speed = type.speed;
    const std::string face = type.face;
    const std::string color = type.color;
    sprite = SpriteOf(
        FaceArt::kSize, [face, color] { return FaceArt::Draw(face, color); }, type.name, radius);
    // Soft pictures need few pixels; drawing them small keeps them quick.
    const auto blurred = [face, color](int blur) {
        return
            [face, color, blur] { return FaceArt::Blurred(FaceArt::Draw(face, color, kBlurredSize), blur); };
    };
    spriteBlurredLow = SpriteOf(kBlurredSize, blurred(1), type.name + " blurred low", radius);
    spriteBlurredHi = SpriteOf(kBlurredSize, blurred(3), type.name + " blurred hi", radius);
}

BallViewTemplate::BallViewTemplate(std::string name, Sprite face) : Template(std::move(name)) {
    sprite = std::move(face);
    spriteBlurredLow = sprite;
    spriteBlurredHi = sprite;
}

void BallViewTemplate::Build(SceneObject& root) const {
    root.setTag(kTag);
    root.transform().setLocalScale(scale);

    auto* body = root.AddComponent<Rigidbody2D>();
    body->setGravityScale(0.0f);
    body->setMass(mass);
    body->setLinearDamping(0.0f);
    body->setAngularDamping(0.0f);
    // Box2D sweeps every dynamic body against the static walls and circles, so no ball tunnels out of the
    // field. Bullet sweeps against the other balls too would cost over half of each step, for nothing: a ball
    // moves well under its own radius in one step, so two balls can't pass through each other.
    body->setIsBullet(false);
    body->setNeverSleeps(true);
    body->setFixedRotation(true);

    auto* collider = root.AddComponent<CircleCollider2D>();
    collider->setRadius(radius);
    collider->setFriction(0.0f);
    collider->setBounciness(1.0f);
    // Slow contacts bounce too, or a ball could come to rest against a wall.
    collider->setBounceThreshold(0.0f);

    SceneObject* face = root.scene().CreateObject(kFaceChildName, &root);
    auto* renderer = face->AddComponent<SpriteRenderer>();
    renderer->setSprite(sprite);
    renderer->setSortingOrder(sortingOrder);

    auto* ball = root.AddComponent<BallView>(view);
    ball->setSpriteChild(face);
}

std::vector<std::unique_ptr<BallViewTemplate>> BallViewTemplate::ForBalls(
    std::span<BallUpgradeable* const> balls) {
    std::vector<std::unique_ptr<BallViewTemplate>> templates;
    templates.reserve(balls.size());
    for (BallUpgradeable* ball : balls) {
        auto recipe = std::make_unique<BallViewTemplate>(ball->settings());
        ball->SetViewTemplate(recipe.get());
        ball->SetSprites(recipe->sprite, recipe->spriteBlurredLow, recipe->spriteBlurredHi);
        templates.push_back(std::move(recipe));
    }
    return templates;
}

}  // namespace orb
