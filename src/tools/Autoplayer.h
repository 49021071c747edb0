#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "tools/IncomeMeter.h"
#include "tools/TapFinger.h"
#include "tools/UpgradePicker.h"

namespace orb {

class BallUpgradeable;
class TouchUpgradeable;

// How the built-in player plays; seconds of game time.
struct AutoplayerSettings {
    TapPace pace;
    // Between two purchases: a held upgrade button repeats every 0.1 s, a person's presses come slower.
    float spinInterval = 0.15f;
    // How long the player takes to press the collect button once it lights up.
    float reactionMin = 0.05f;
    float reactionMax = 0.4f;
    // The longest the player saves up for a better buy instead of spending on a worse one now.
    double patienceSeconds = 20.0;
    // None: drawn from the game's random numbers, which --seed makes repeatable.
    std::optional<uint64_t> seed;
    // Each logged action waits for the saves before it to reach the disk, so the log tells what is on disk
    // (crash tests read it so); otherwise the player never waits for the writer.
    bool waitForSaves = false;
};

// The built-in player (--autoplay): taps circles through the game's touch input, collects the income when
// the collect button would be lit and buys levels through the slot machine as a thrifty person would,
// obeying the rules of the game's buttons. It must be created before the game's input controller, so its
// finger lands in the same frame in which the input controller reads it.
class Autoplayer : public Component {
  public:
    // Every purchase and collection is logged first, with the standing before it, on a line that begins so.
    static constexpr const char* kLogPrefix = "Autoplayer at ";
    // A check for something to buy when the last one found nothing.
    static constexpr float kLookAgainSeconds = 0.1f;

    explicit Autoplayer(AutoplayerSettings settings = {});
    ~Autoplayer() override;

    const TapFinger& finger() const { return _finger; }
    const IncomeMeter& incomeMeter() const { return _meter; }
    int32_t spins() const { return _spins; }
    int32_t collections() const { return _collections; }

    // The damage per second a ball type deals at a level, by the game's own measure (BallUpgradeable::dps).
    static double BallDpsAt(const BallUpgradeable& ball, int32_t level);
    // The damage per second of the ball with this damage.
    static double BallDps(const BallUpgradeable& ball, double damage);
    // A tap's damage at a level, without boosters.
    static double TapDamageAt(const TouchUpgradeable& touch, int32_t level);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void TryCollect(double now);
    void TryBuy(double now);
    void CollectOffers();
    void Note(double now, const std::string& action) const;

    AutoplayerSettings _settings;
    std::mt19937_64 _random;
    TapFinger _finger;
    IncomeMeter _meter;
    std::vector<UpgradeOffer> _offers;
    Subscription _incomeChanged;
    double _incomeSeen = 0.0;
    // The collect button went grey at this game time; the player presses it at _collectAt once it lights.
    double _greySince = 0.0;
    std::optional<double> _collectAt;
    double _nextLook = 0.0;
    int32_t _spins = 0;
    int32_t _collections = 0;
};

}  // namespace orb
