#include "scene/EffectTemplates.h"

#include <algorithm>
#include <utility>

#include "persistence/DisableParticleSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace orb {
namespace {

void Apply(ParticleSystem& system, const ParticleBurstSettings& burst) {
    system.main = burst.main;
    system.colorOverLifetime = burst.colorOverLifetime;
    system.sizeOverLifetime = burst.sizeOverLifetime;
    system.setSortingOrder(burst.sortingOrder);
}

// Full for the first part of the life, then fading out.
Gradient FadeOut(Color born, Color late, float holdUntil) {
    return Gradient({{born, 0.0f}, {late, 1.0f}}, {{1.0f, 0.0f}, {1.0f, holdUntil}, {0.0f, 1.0f}});
}

AnimationCurve Shrink(float from) {
    return AnimationCurve({{0.0f, from}, {0.25f, 1.0f}, {1.0f, 0.0f, -1.6f, 0.0f}});
}

}  // namespace

ParticleEffectTemplate::ParticleEffectTemplate(std::string name, std::vector<ParticleBurstSettings> bursts_)
    : Template(std::move(name), false), bursts(std::move(bursts_)) {}

void ParticleEffectTemplate::Build(SceneObject& root) const {
    if (bursts.empty()) {
        return;
    }
    Apply(*root.AddComponent<ParticleSystem>(), bursts.front());
    for (size_t i = 1; i < bursts.size(); ++i) {
        SceneObject* child = root.scene().CreateObject(name() + " burst", &root);
        Apply(*child->AddComponent<ParticleSystem>(), bursts[i]);
    }
    // The effect is over when its longest burst is; the root's burst is given that length.
    auto* rootSystem = root.GetComponent<ParticleSystem>();
    for (const ParticleBurstSettings& burst : bursts) {
        rootSystem->main.duration = std::max(rootSystem->main.duration, burst.main.startLifetime + 0.05f);
    }
    root.AddComponent<DisableParticleSystem>();
}

std::vector<ParticleBurstSettings> ParticleEffectTemplate::TapBursts() {
    ParticleBurstSettings sparks;
    sparks.main.duration = 0.45f;
    sparks.main.startLifetime = 0.4f;
    sparks.main.startSpeed = 3.2f;
    sparks.main.speedVariation = 0.6f;
    sparks.main.startSize = 0.13f;
    sparks.main.sizeVariation = 0.5f;
    sparks.main.burstCount = 10;
    sparks.main.drag = 5.0f;
    sparks.main.shapeRadius = 0.08f;
    sparks.main.startColor = Color::FromRgba8(255, 246, 196);
    sparks.colorOverLifetime = FadeOut(Color::white(), Color::FromRgba8(255, 176, 64), 0.35f);
    sparks.sizeOverLifetime = Shrink(1.4f);

    ParticleBurstSettings glints;
    glints.main.duration = 0.3f;
    glints.main.startLifetime = 0.25f;
    glints.main.startSpeed = 1.2f;
    glints.main.startSize = 0.07f;
    glints.main.burstCount = 6;
    glints.main.drag = 3.0f;
    glints.main.startColor = Color::white();
    glints.colorOverLifetime = FadeOut(Color::white(), Color::white(), 0.5f);
    glints.sizeOverLifetime = Shrink(1.0f);
    glints.sortingOrder = 21;
    return {sparks, glints};
}

std::vector<ParticleBurstSettings> ParticleEffectTemplate::DestroyBursts() {
    ParticleBurstSettings chips;
    chips.main.duration = 0.8f;
    chips.main.startLifetime = 0.75f;
    chips.main.startSpeed = 5.0f;
    chips.main.speedVariation = 0.6f;
    chips.main.startSize = 0.26f;
    chips.main.sizeVariation = 0.5f;
    chips.main.burstCount = 28;
    chips.main.drag = 3.2f;
    chips.main.shapeRadius = 0.3f;
    chips.main.startColor = Color::FromRgba8(255, 120, 150);
    chips.colorOverLifetime = FadeOut(Color::white(), Color::FromRgba8(255, 186, 72), 0.45f);
    chips.sizeOverLifetime = Shrink(1.2f);

    ParticleBurstSettings sparks;
    sparks.main.duration = 0.6f;
    sparks.main.startLifetime = 0.55f;
    sparks.main.startSpeed = 7.5f;
    sparks.main.speedVariation = 0.5f;
    sparks.main.startSize = 0.1f;
    sparks.main.burstCount = 18;
    sparks.main.drag = 4.0f;
    sparks.main.shapeRadius = 0.2f;
    sparks.main.startColor = Color::white();
    sparks.colorOverLifetime = FadeOut(Color::white(), Color::FromRgba8(255, 236, 150), 0.3f);
    sparks.sizeOverLifetime = Shrink(1.0f);
    sparks.sortingOrder = 21;

    ParticleBurstSettings flash;
    flash.main.duration = 0.25f;
    flash.main.startLifetime = 0.22f;
    flash.main.startSpeed = 0.0f;
    flash.main.speedVariation = 0.0f;
    flash.main.startSize = 1.3f;
    flash.main.sizeVariation = 0.0f;
    flash.main.lifetimeVariation = 0.0f;
    flash.main.burstCount = 1;
    flash.main.startColor = Color{1.0f, 1.0f, 1.0f, 0.7f};
    flash.colorOverLifetime = FadeOut(Color::white(), Color::FromRgba8(255, 200, 220), 0.0f);
    flash.sizeOverLifetime = AnimationCurve({{0.0f, 0.4f}, {1.0f, 1.0f, 0.6f, 0.0f}});
    flash.sortingOrder = 19;
    return {chips, sparks, flash};
}

}  // namespace orb
