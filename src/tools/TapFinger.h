#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Vector.h"

namespace orb {

class Circle;
class Scene;

// How a person's finger moves over the field: mostly quick taps, now and then a finger left resting on a
// circle for a moment, with short pauses in between. Seconds of game time.
struct TapPace {
    float quickHoldMin = 0.03f;
    float quickHoldMax = 0.09f;
    // The share of touches that rest on the circle, so that its tap cooldown decides the extra hits.
    float restChance = 0.3f;
    float restMin = 0.25f;
    float restMax = 0.7f;
    float gapMin = 0.15f;
    float gapMax = 0.35f;
    // How far from a circle's centre the finger may land, as a share of the circle's radius.
    float aimSpread = 0.35f;
    // The share of touches that go to the weakest circle standing; the rest go to any standing circle.
    float weakestChance = 0.7f;
};

// The built-in player's finger: picks a standing circle, lands on its place on the screen through the
// game's input, rests or lifts, pauses, and starts over. It only ever touches the screen.
class TapFinger {
  public:
    // Far from the small numbers real touch devices use.
    static constexpr int64_t kFingerId = 4207001;
    // A circle still popping in below this share of its size is not aimed at yet.
    static constexpr float kGrownEnough = 0.6f;

    explicit TapFinger(TapPace pace = {});

    // One frame. Call it before the input controller reads the frame's touches, so a landing finger is
    // seen in the frame it lands.
    void Update(const Scene& scene, float deltaTime, std::mt19937_64& random);
    // Lifts a finger that is down, when the player stops playing.
    void Lift();

    bool isDown() const { return _down; }
    // Touches that landed.
    int64_t taps() const { return _taps; }
    // Hits a circle takes per second from this pace, with the given tap cooldown.
    double ExpectedHitsPerSecond(float touchDelay) const;

  private:
    const Circle* PickTarget(std::mt19937_64& random);
    float Uniform(std::mt19937_64& random, float min, float max) const;

    TapPace _pace;
    bool _down = false;
    float _timer = 0.0f;
    Vector2 _screenPosition;
    int64_t _taps = 0;
    // Kept between frames so that aiming allocates nothing once it has grown.
    std::vector<const Circle*> _standing;
};

}  // namespace orb
