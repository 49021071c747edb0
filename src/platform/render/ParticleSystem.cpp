#include "platform/render/ParticleSystem.h"

#include "platform/core/Scene.h"

namespace orb {

void ParticleSystem::Play() {
    _playing = true;
    _time = 0.0f;
}

void ParticleSystem::Stop() {
    _playing = false;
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
    if (!_playing) {
        return;
    }
    _time += scene().clock().deltaTime();
    if (_time >= main.duration) {
        if (main.loop) {
            _time -= main.duration;
        } else {
            _playing = false;
        }
    }
}

}  // namespace orb
