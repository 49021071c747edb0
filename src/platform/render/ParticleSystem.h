#pragma once

#include "platform/core/Component.h"

namespace orb {

// A burst of particles on a scene object: its timing settings and play state. The world renderer
// simulates and draws the particles; game code reads the main duration and plays the effect.
class ParticleSystem : public Component {
  public:
    struct MainSettings {
        // Length of one cycle of the effect, in seconds.
        float duration = 1.0f;
        bool loop = false;
        bool playOnEnable = true;
        float startLifetime = 0.6f;
        float startSpeed = 3.0f;
        float startSize = 0.15f;
        int burstCount = 12;
    };

    MainSettings main;

    float duration() const { return main.duration; }
    bool isPlaying() const { return _playing; }
    // Seconds of game time since the effect last started playing.
    float time() const { return _time; }
    void Play();
    void Stop();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    bool _playing = false;
    float _time = 0.0f;
};

}  // namespace orb
