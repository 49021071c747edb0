#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "tools/IncomeMeter.h"
#include "tools/ScreenHand.h"
#include "tools/TapFinger.h"
#include "tools/UpgradePicker.h"

namespace orb {

class BallUpgradeable;
class Button;
class IUpgradeable;
class ModalLayer;
class RectTransform;
class Toggle;
class SceneObject;
class TouchPanel;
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
    // How far off in income the prestige ball may be for the player to stop spending and save for it.
    double prestigePatienceSeconds = 600.0;
    // None: drawn from the game's random numbers, which --seed makes repeatable.
    std::optional<uint64_t> seed;
    // Each logged action waits for the saves before it to reach the disk, so the log tells what is on disk
    // (crash tests read it so); otherwise the player never waits for the writer.
    bool waitForSaves = false;
};

// The built-in player (--autoplay): taps circles through the game's touch input, and plays the screen with
// the mouse as a thrifty person would: presses the collect button once it lights up, and the panels' buy
// buttons (holding one down to buy a ball again and again), scrolling the ball list and switching its tabs
// to reach them. It leaves what lies under an advert or an open panel's veil alone, and lends its one mouse
// to the player's other dealings (AutoplayExtras) between its own presses. It must be created before the
// game's input controller and the interface's event system, so its finger and its mouse land in the frame in
// which they are read.
class Autoplayer : public Component {
  public:
    // Every purchase and collection is logged first, with the standing before it, on a line that begins so.
    static constexpr const char* kLogPrefix = "Autoplayer at ";
    // A check for something to buy when the last one found nothing.
    static constexpr float kLookAgainSeconds = 0.1f;
    // How long a click holds the mouse button down.
    static constexpr double kPressSeconds = 0.05;

    explicit Autoplayer(AutoplayerSettings settings = {});
    ~Autoplayer() override;

    const TapFinger& finger() const { return _finger; }
    const IncomeMeter& incomeMeter() const { return _meter; }
    int32_t spins() const { return _spins; }
    int32_t collections() const { return _collections; }

    // Clicks the element with the player's mouse when the mouse is free: neither down nor let go in this
    // frame (a press and a release in one frame would be no click). The release comes kPressSeconds later.
    // Returns whether the mouse went down. Call it before the interface reads the frame's input.
    bool Click(const RectTransform& element);
    // An advert or a panel on a modal layer covers the screen: nothing under it is in reach.
    bool screenCovered() const;
    // An advert covers even the open panels. Headless it plays unseen, but the player sits it out as it
    // would in the window.
    static bool AdvertShowing();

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
    // The mouse's part of a frame, before the interface reads the input.
    void Operate(double now);
    void TryCollect(double now);
    void TryBuy(double now);
    bool KeepHolding();
    // The buy button of the upgradeable's panel, and the tab to show first when its list is hidden.
    Button* BuyButtonOf(const IUpgradeable& upgradeable, Toggle** tab);
    // The screen's parts the player looks for, found once and looked for again only when they are gone.
    TouchPanel* TouchPanelOnScreen();
    Toggle* TabShowing(const SceneObject& page);
    void CollectOffers();
    // The damage per second one more level of the ball adds, grown once per level the ball reaches.
    double BallGain(size_t index, const BallUpgradeable& ball);
    double TapGain(const TouchUpgradeable& touch);
    void Note(double now, const std::string& action) const;

    AutoplayerSettings _settings;
    std::mt19937_64 _random;
    TapFinger _finger;
    IncomeMeter _meter;
    std::vector<UpgradeOffer> _offers;
    // What the last offer scan grew, by ball (in the balls' order) and for the tap: the gain of the next
    // level stays the same until the level or its damage changes, and the scan runs ten times a second.
    struct GrownGain {
        int32_t level = -1;
        double damage = 0.0;
        double gain = 0.0;
    };
    std::vector<GrownGain> _ballGains;
    GrownGain _tapGain;
    Subscription _incomeChanged;
    Subscription _beforeUpdate;
    Subscription _spinStarting;
    Subscription _spun;
    ScreenHand _hand;
    Ref<TouchPanel> _touchPanel;
    std::vector<Ref<Toggle>> _tabs;
    // The mouse is on a button whose spins are this player's; a held button keeps buying its upgradeable.
    bool _pressing = false;
    bool _releaseCollects = false;
    double _releaseAt = 0.0;
    // When the mouse last came up; it may go down again only in a later frame.
    std::optional<double> _releasedAt;
    std::vector<Ref<ModalLayer>> _layers;
    IUpgradeable* _holding = nullptr;
    IUpgradeable* _lastBought = nullptr;
    double _incomeSeen = 0.0;
    // The player presses the lit collect button at this game time, after a moment's reaction.
    std::optional<double> _collectAt;
    bool _started = false;
    double _nextLook = 0.0;
    int32_t _spins = 0;
    int32_t _collections = 0;
};

}  // namespace orb
