#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Texture.h"

namespace orb {
namespace {

uint32_t g_seedCounter = 0;

}  // namespace

ParticleSystem::ParticleSystem()
    : colorOverLifetime({{Color::white(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}}),
      sizeOverLifetime(AnimationCurve::Constant(0.0f, 1.0f, 1.0f)),
      _random((0x9E3779B9u * ++g_seedCounter) | 1u) {}

void ParticleSystem::Play() {
    _playing = true;
    _time = 0.0f;
    _burstPending = true;
}

void ParticleSystem::Stop() {
    _playing = false;
    _burstPending = false;
    _particles.clear();
    _unsimulated = 0.0f;
}

void ParticleSystem::OnEnable() {
    if (main.playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Update() {
    const float dt = scene().clock().deltaTime();
    if (!_particles.empty()) {
        _unsimulated += dt;
    }
    if (!_playing) {
        return;
    }
    if (_burstPending) {
        _burstPending = false;
        Emit(main.burstCount);
    }
    _time += dt;
    if (_time >= main.duration) {
        if (main.loop && main.duration > 0.0f) {
            _time = std::fmod(_time, main.duration);
            _burstPending = true;
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::CatchUp() {
    if (_unsimulated > 0.0f) {
        Simulate(_unsimulated);
        _unsimulated = 0.0f;
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    const float keep = main.drag > 0.0f ? std::exp(-main.drag * deltaTime) : 1.0f;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // Swap-remove: the order of dots within one effect does not matter.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity *= keep;
        p.position += p.velocity * deltaTime;
        ++i;
    }
}

void ParticleSystem::Emit(int count) {
    CatchUp();  // the dots already dead make room
    const int room = std::max(0, main.maxParticles - particleCount());
    count = std::min(count, room);
    if (count <= 0) {
        return;
    }
    if (_particles.capacity() < static_cast<size_t>(main.maxParticles)) {
        _particles.reserve(static_cast<size_t>(main.maxParticles));  // once, not per burst
    }
    const Vector2 origin = transform().position().xy();
    for (int i = 0; i < count; ++i) {
        const float angle = NextRandom() * 2.0f * std::numbers::pi_v<float>;
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        Particle p;
        p.position = origin + direction * main.shapeRadius;
        p.velocity = direction * (main.startSpeed * (1.0f - main.speedVariation * NextRandom()));
        p.lifetime = std::max(1e-3f, main.startLifetime * (1.0f - main.lifetimeVariation * NextRandom()));
        p.size = main.startSize * (1.0f - main.sizeVariation * NextRandom());
        _particles.push_back(p);
    }
}

float ParticleSystem::NextRandom() {
    // xorshift32: tiny, fast and plenty for sparks.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Draw(DrawContext& context) {
    CatchUp();
    if (_particles.empty() || !context.softDot) {
        return;
    }
    SDL_Texture* dot = context.softDot->Acquire(context.renderer);
    if (!dot) {
        return;
    }
    for (const Particle& p : _particles) {
        const float life = p.age / p.lifetime;
        const float diameter = p.size * sizeOverLifetime.Evaluate(life) * context.pixelsPerUnit;
        const Vector2 at = context.WorldToSdl(p.position);
        if (diameter <= 0.0f || !context.Visible(at, diameter)) {
            continue;
        }
        const Color tint = main.startColor * colorOverLifetime.Evaluate(life);
        context.DrawTexture(dot, nullptr, at, {diameter, diameter}, {diameter * 0.5f, diameter * 0.5f}, 0.0f,
                            false, false, tint);
    }
}

}  // namespace orb
