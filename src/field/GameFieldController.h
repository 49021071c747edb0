#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "economy/GemShop.h"
#include "field/FieldDef.h"
#include "field/FieldServices.h"
#include "growth/Growth.h"
#include "persistence/SceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/routine/Routine.h"

namespace orb {

class Circle;
class CircleRecipe;
class Collider2D;
class SceneObject;
class Template;
class WallGenerator;

// Owns the state of the play field: the level number, the circles of the level and its total and remaining
// health. It lays out each level, takes every damage a circle takes, starts the next level when the last
// circle falls and keeps a half-played level from one run to the next.
class GameFieldController : public SceneSingleton<GameFieldController>, public TimeWarpTarget {
  public:
    // One circle still standing when the player left.
    struct CircleData {
        Vector3 pos;
        // The remaining health as the 15-digit general text of a double.
        std::string hp;

        friend void to_json(nlohmann::json& json, const CircleData& data) {
            json = {{"pos", {{"x", data.pos.x}, {"y", data.pos.y}, {"z", data.pos.z}}}, {"hp", data.hp}};
        }
        friend void from_json(const nlohmann::json& json, CircleData& data) {
            const nlohmann::json& pos = json.at("pos");
            data.pos = {pos.at("x").get<float>(), pos.at("y").get<float>(), pos.at("z").get<float>()};
            json.at("hp").get_to(data.hp);
        }
    };

    static constexpr const char* KEY_LEVEL_CURRENT = "levelCurrent";
    static constexpr const char* KEY_LEVEL_CIRCLES = "levelCirclesMap";
    static constexpr const char* KEY_DATETIME_LASTVISIT = "datetimeLastVisited";
    static constexpr const char* KEY_WAS_SHOWING_AD_LAST_VISIT = "wasShowingAdLastVisit";
    static constexpr const char* KEY_SAVE_HPTOTAL = "level_total_hp";
    static constexpr const char* KEY_FIRST_STARTED = "firstStarted";
    static constexpr const char* KEY_UNLOCKS_COUNT = "unlocksCount";
    // Set from the first moment of a prestige reset until the level after it is stored: a game stopped in
    // between completes the reset when it starts again.
    static constexpr const char* KEY_RESET_IN_PROGRESS = "resetInProgress";
    // Logged when a prestige reset begins.
    static constexpr const char* kResetLogLine = "Prestige reset: play starts over at level 1";
    static constexpr float kResetSeconds = 5.0f;
    static constexpr float kResetDegreesPerSecond = -30.0f;
    // Every third collection of income asks for an interstitial.
    static constexpr int32_t kCollectionsPerInterstitial = 3;
    static constexpr const char* kCircleTag = "Circle";
    // The bottom wall keeps this much more room than the others, below the circles of a layout.
    static constexpr float kBottomExtraOffset = 0.3f;

    ~GameFieldController() override;

    int32_t levelCurrent() const { return _levelCurrent; }
    // The share of the level's health still standing: 1 for a fresh level, falling towards 0.
    float levelProgress() const;
    bool isResetInProgress() const { return _isResetInProgress; }
    // Income collections since the last interstitial request.
    int32_t collectCounter() const { return _collectCounter; }
    // Every multiple of three above 0 asks for an interstitial and starts the count again.
    void setCollectCounter(int32_t value);
    // Ball types unlocked so far (stored).
    int32_t unlocksCount() const;
    void setUnlocksCount(int32_t value);
    double hpTotal() const { return _hpTotal; }
    double hpCurrent() const { return _hpCurrent; }
    float circleSize() const { return _circleSize; }
    // Every circle placed for the level, in placement order; destroyed ones stay, switched off.
    const std::vector<Ref<SceneObject>>& circlesList() const { return _circlesList; }

    // baseValue grown over level steps, rounded to a whole number after every step; a negative level means
    // the current level.
    double GetGrowed(double baseValue, std::span<const GrowRule> rules, int32_t level) const;

    // The formula itself (Growth::Steps), for callers without a field.
    static double GrowSteps(double value, std::span<const GrowRule> rules, int32_t firstStep,
                            int32_t endStep) {
        return Growth::Steps(value, rules, firstStep, endStep);
    }

    // Places one circle of the current level's health at pos, counting it into the level's total.
    Circle* SpawnCircle(Vector2 pos);
    // The destruction effect (isDestroy) or the tap effect at pos.
    void SpawnParticle(bool isDestroy, Vector2 pos);
    // Every damage a circle takes, in the amount it actually lost; may lay out the next level at once.
    void HandleDamage(double dmg);
    bool isNoCircles() const;
    void CheckNewLevel();
    void NewLevel();
    // Skips value levels at once (no analytics event).
    void AddLevel(int32_t value);
    void SaveLevel();
    void LoadLevel();
    void CheckFirstStart();

    // The layout pass: places the circles of a new level on rings around the origin, inside the walls.
    void GenerateCirclesRadial();
    // Whether a circle stands within circle size + offset of pos.
    bool isCirclesDetected(Vector2 pos);
    // The unit directions of a ring's candidates, every 2 degrees from 0, the same for every ring and level.
    static const std::vector<Vector2>& RingDirections();

    // The return-visit check, on resumption and as the last start-up step (at the end of the first frame,
    // once every upgradeable has loaded its level); it waits for the return panel.
    void CheckLastVisit();
    // Stores the current UTC time as the time the player last left.
    void SaveDateCurrent();
    // The return income waiting to be collected (0 when none).
    double returnIncomePending() const;
    // Pays the waiting return income multiplier times into the credits, stores them and the time, and
    // empties the waiting amount; returns what was paid.
    double CollectReturnIncome(int32_t multiplier);

    // Whether a time warp would pay anything now: balls that deal damage and no reset under way.
    bool CanTimeWarp() const override;
    // Adds hours of the balls' income to the credits at once and stores them; returns what was paid.
    double TimeWarp(int32_t hours) override;

    // The prestige reset: credits and income go, the field swirls away for five seconds and play starts
    // again at level 1 with the non-prestige balls and the tap at level 0. A second call while one runs is
    // ignored.
    void ResetPlay();

    // What the field asks of the balls, the tap, the screen and the advertising; a field without them
    // works on its own.
    void setServices(std::unique_ptr<FieldServices> services);
    FieldServices& services() const { return *_services; }
    // Gems paid each time the level reaches a multiple of everyLevels (none when either is 0).
    void setGemRewards(int32_t everyLevels, int32_t gems) {
        _gemsEveryLevels = everyLevels;
        _gemsPerMilestone = gems;
    }

    explicit GameFieldController(const FieldDef& def = {});

    // Raised with the new level whenever the level changes.
    Event<int32_t> onLevelUp;
    // Raised with the new levelProgress.
    Event<float> onLevelProgressChanged;
    // Raised with isResetInProgress when a reset starts and ends.
    Event<bool> onReset;
    // Raised with the whole amount waiting whenever a return-visit check offers return income.
    Event<double> onReturnIncomeOffered;
    // Raised with what a collection of the return income paid.
    Event<double> onReturnIncomeCollected;
    // Raised when a finger taps a circle, before the tap's damage.
    Event<> onCircleTapped;
    // Raised by every return-visit check, when what the time away pays for can be read.
    Event<> onLastVisitChecked;

  protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void RaiseProgress();
    Routine CheckLastVisitAfterStartUp();
    // Where the ads manager is asked for the banner, once it exists.
    void RequestBanner();
    // Empties the level and lays out the next one; the level number is already set.
    void StartLevel(bool logReached);
    void PayLevelGems();
    Routine ResetRoutine();
    // The last steps of a reset that a stopped game left under way, done at once.
    void CompleteStoppedReset();
    // Income can't be collected while a reset runs.
    static void LockCollection(bool locked);

    const CircleRecipe* _circleTemplate = nullptr;
    float _borderOffset = 0.3f;
    float _circleSize = 0.0f;
    float _circleOffset = 0.0f;
    Ref<WallGenerator> _wallGen;
    float _circleSpawnRandomOffset = 0.2f;
    int32_t _circleHealthBase = 1;
    Ref<SceneObject> _handPoint;
    int32_t _levelCurrent = 0;
    double _hpTotal = 0.0;
    double _hpCurrent = 0.0;
    std::vector<Ref<SceneObject>> _circlesList;
    // Where isNoCircles last found a circle standing: most hits leave it standing, so it is looked at first
    // instead of every circle of the level on every hit.
    mutable size_t _standingHint = 0;
    const Template* _particleTap = nullptr;
    const Template* _particleDestroy = nullptr;
    int32_t _minBalls = 13;
    int32_t _maxBalls = 15;
    Ref<SceneObject> _resetRotator;
    const Template* _particlesReset = nullptr;
    bool _isResetInProgress = false;
    int32_t _collectCounter = 0;
    Subscription _incomeCollected;
    std::vector<GrowRule> _circleGrowRules;
    // A circle's full health at level _circleHealthLevel (none grown yet: -1).
    int32_t _circleHealthLevel = -1;
    double _circleHealth = 0.0;
    std::unique_ptr<FieldServices> _services = std::make_unique<FieldServices>();
    int32_t _gemsEveryLevels = 0;
    int32_t _gemsPerMilestone = 0;
    // Whether a circle of _standing refuses a candidate at pos (isCirclesDetected without a query).
    bool CircleStandsNear(Vector2 pos) const;
    // Adds a circle just placed to _standing as the physics would report it, given how many bodies its
    // placement brought into the world; false when that can't be told exactly and the world must be asked.
    bool JoinStanding(const Circle& circle, int bodiesJoined);

    // The overlap tests' answers, kept so that a layout allocates nothing once it has grown.
    std::vector<Collider2D*> _overlaps;
    std::vector<ColliderDisc> _standing;
};

}  // namespace orb
