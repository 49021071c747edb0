/*
 * Runs the levels of the play field: it places circles, takes their losses off a running total and
 * moves on when none is left standing. Start restores the saved layout or makes a fresh one, and
 * the return visit is checked at the end of that frame. After that the circles drive it: a hit
 * arrives in HandleDamage, which reports progress and may end the level. The circle list decides
 * when a level is over, while the two health totals only feed the progress value. Pausing and
 * quitting save what still stands.
 */
#include "field/GameFieldController.h"

#include <cmath>
#include <utility>

#include "ads/AdNetworksManager.h"
#include "analytics/EventTracker.h"
#include "economy/CurrencyController.h"
#include "field/Circle.h"
#include "field/CircleRecipe.h"
#include "field/FieldServices.h"
#include "field/WallGenerator.h"
#include "persistence/DataManager.h"
#include "persistence/DoubleText.h"
#include "persistence/PoolManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"

namespace orb {

GameFieldController::~GameFieldController() = default;

void GameFieldController::setServices(std::unique_ptr<FieldServices> services) {
    // A null argument installs the default services, so later calls through _services need no
    // check.
    _services = services ? std::move(services) : std::make_unique<FieldServices>();
}

void GameFieldController::Awake() {
    DataManager& store = DataManager::instance();
    // Read in Awake because LoadLevel, called from Start, grows the circles' health from this
    // level.
    _levelCurrent = store.LoadOrRecover([&] { return store.GetInt(KEY_LEVEL_CURRENT, 0); });
}

void GameFieldController::Start() {
    RequestBanner();
    if (_circleTemplate) {
        // The radius in world units: a collider radius of 0.5 at a scale of 1.2 gives 0.6. Only
        // the x scale counts, so the template's circle is taken to be scaled evenly.
        _circleSize = _circleTemplate->colliderRadius() * _circleTemplate->scale().x;
    } else {
        Log::Error("GameFieldController: no circle template; the field stays empty");
    }
    if (!_wallGen) {
        if (WallGenerator* found = scene().FindObjectOfType<WallGenerator>()) {
            _wallGen = found->RefTo(found);
        }
    }
    if (CurrencyController* currencies = CurrencyController::instance()) {
        _incomeCollected =
            currencies->onIncomeCollected.Subscribe([this] { setCollectCounter(_collectCounter + 1); });
    }
    // Must come before LoadLevel: a new player's first circle is then already in the list and the
    // totals when the rest is laid out.
    CheckFirstStart();
    LoadLevel();
    StartRoutine(CheckLastVisitAfterStartUp());
}

Routine GameFieldController::CheckLastVisitAfterStartUp() {
    // Every component of the scene starts in the start pass of the first frame (the balls controller loads
    // the ball types' levels there); the end of that frame comes after all of them, whatever their order.
    co_await EndOfFrame();
    DataManager& store = DataManager::instance();
    // A reset that was cut short is completed first, so the visit is checked against the state
    // after the reset.
    if (store.LoadOrRecover([&] { return store.GetBool(KEY_RESET_IN_PROGRESS, false); })) {
        CompleteStoppedReset();
    }
    CheckLastVisit();
}

void GameFieldController::OnApplicationPause(bool paused) {
    if (!paused) {
        CheckLastVisit();
        return;
    }
    SaveLevel();
    SaveDateCurrent();
    if (EventTracker* tracker = EventTracker::instance()) {
        tracker->LogUserLeftApp();
    }
    // Remembers whether an advert was on screen as the app went to the background.
    DataManager::instance().Save(_services->isAdShowing(), KEY_WAS_SHOWING_AD_LAST_VISIT);
}

void GameFieldController::OnApplicationQuit() {
    if (EventTracker* tracker = EventTracker::instance()) {
        tracker->LogUserLeftApp();
    }
    SaveDateCurrent();
    SaveLevel();
}

void GameFieldController::RequestBanner() {
    if (AdNetworksManager* ads = AdNetworksManager::instance()) {
        ads->ShowBanner();
    }
}

void GameFieldController::setCollectCounter(int32_t value) {
    _collectCounter = value;
    // Zero divides evenly by any interval, so without the first test setting the counter to 0
    // would bring up an interstitial.
    if (value > 0 && value % kCollectionsPerInterstitial == 0) {
        _collectCounter = 0;
        _services->ShowInterstitial();
    }
}

int32_t GameFieldController::unlocksCount() const {
    DataManager& store = DataManager::instance();
    return store.LoadOrRecover([&] { return store.GetInt(KEY_UNLOCKS_COUNT, 0); });
}

void GameFieldController::setUnlocksCount(int32_t value) {
    DataManager::instance().SetInt(KEY_UNLOCKS_COUNT, value);
    Log::Info("Unlock");
}

void GameFieldController::PayLevelGems() {
    // With gems every 5 levels, level 10 pays and level 12 doesn't. An interval of 0 or less turns
    // the payment off, and testing it first keeps the remainder from dividing by zero.
    if (_gemsEveryLevels <= 0 || _gemsPerMilestone <= 0 || _levelCurrent % _gemsEveryLevels != 0) {
        return;
    }
    if (CurrencyController* currencies = CurrencyController::instance()) {
        currencies->gems().Add(static_cast<double>(_gemsPerMilestone));
        currencies->gems().Save();
        Log::Info("Level " + std::to_string(_levelCurrent) + " pays " + std::to_string(_gemsPerMilestone) +
                  " gems");
    }
}

// Scene objects are held through Refs, which can be tested for a target that is gone. The
// templates are kept as plain pointers, so they must outlive the controller.
GameFieldController::GameFieldController(const FieldDef& def)
    : _circleTemplate(def.circleTemplate),
      _borderOffset(def.settings.borderOffset),
      _circleOffset(def.settings.circleOffset),
      _wallGen(def.wallGen ? def.wallGen->RefTo(def.wallGen) : Ref<WallGenerator>()),
      _circleSpawnRandomOffset(def.settings.circleSpawnRandomOffset),
      _circleHealthBase(def.settings.circleHealthBase),
      _handPoint(def.handPoint ? def.handPoint->ref() : Ref<SceneObject>()),
      _particleTap(def.particleTap),
      _particleDestroy(def.particleDestroy),
      _minBalls(def.settings.minBalls),
      _maxBalls(def.settings.maxBalls),
      _resetRotator(def.resetRotator ? def.resetRotator->ref() : Ref<SceneObject>()),
      _particlesReset(def.particlesReset),
      _circleGrowRules(def.settings.circleGrowRules) {}

float GameFieldController::levelProgress() const {
    // A field without health reports 0 instead of dividing zero by zero.
    return _hpTotal == 0.0 ? 0.0f : static_cast<float>(_hpCurrent / _hpTotal);
}

void GameFieldController::RaiseProgress() {
    onLevelProgressChanged.Invoke(levelProgress());
}

double GameFieldController::GetGrowed(double baseValue, std::span<const GrowRule> rules,
                                      int32_t level) const {
    // A negative level stands for the current one.
    return Growth::Steps(baseValue, rules, 0, level < 0 ? _levelCurrent : level);
}

Circle* GameFieldController::SpawnCircle(Vector2 pos) {
    if (!_circleTemplate) {
        Log::Error("GameFieldController: no circle template to place a circle with");
        return nullptr;
    }
    SceneObject* object = PoolManager::Get(*_circleTemplate);
    Circle* circle = object->GetComponent<Circle>();
    if (!circle) {
        Log::Error("GameFieldController: the circle template '" + _circleTemplate->name() +
                   "' builds no Circle");
        return nullptr;
    }
    object->transform().setPosition({pos.x, pos.y, 0.0f});
    // The same for every circle of a level: grown once per level, not once per circle. Growing goes step by
    // step, so the next level's health is the last one's grown on from there.
    if (_circleHealthLevel != _levelCurrent) {
        // Health kept for level 7 is grown by one step for level 8. With nothing kept yet, or
        // after the level has dropped, it is grown from the base again.
        _circleHealth =
            _circleHealthLevel >= 0 && _circleHealthLevel < _levelCurrent
                ? Growth::Steps(_circleHealth, _circleGrowRules, _circleHealthLevel, _levelCurrent)
                : GetGrowed(static_cast<double>(_circleHealthBase), _circleGrowRules, -1);
        _circleHealthLevel = _levelCurrent;
    }
    const double health = _circleHealth;
    _hpTotal += health;
    // Right only while the circles placed so far are unhurt; LoadLevel sets both totals anew after
    // its loop.
    _hpCurrent = _hpTotal;
    circle->SetHealth(health);
    // Switched on last, with position and health in place: this runs Circle::OnEnable, which
    // starts the pop-in and counts a new placement.
    object->SetActive(true);
    _circlesList.push_back(object->ref());
    return circle;
}

void GameFieldController::SpawnParticle(bool isDestroy, Vector2 pos) {
    const Template* effect = isDestroy ? _particleDestroy : _particleTap;
    if (!effect) {
        return;
    }
    SceneObject* object = PoolManager::Get(*effect);
    object->transform().setPosition({pos.x, pos.y, 0.0f});
    object->SetActive(true);
}

// Called by a circle after it has switched itself off if the hit killed it, so the check for a new
// level already sees it as gone. The amount is what the circle really lost, not the hitter's full
// damage.
void GameFieldController::HandleDamage(double dmg) {
    _hpCurrent -= dmg;
    RaiseProgress();
    CheckNewLevel();
}

bool GameFieldController::isNoCircles() const {
    const auto standing = [this](size_t index) {
        const Ref<SceneObject>& circle = _circlesList[index];
        return circle && circle->activeSelf();
    };
    // Tries the circle found standing last time, which usually spares the scan on every hit. The
    // index may be left from a longer list, hence the bounds test; a wrong hint costs only a full
    // scan.
    if (_standingHint < _circlesList.size() && standing(_standingHint)) {
        return false;
    }
    for (size_t index = 0; index < _circlesList.size(); ++index) {
        if (standing(index)) {
            _standingHint = index;
            return false;
        }
    }
    return true;
}

void GameFieldController::CheckNewLevel() {
    // Circles that vanish during a prestige reset must not count as a finished level.
    if (_isResetInProgress || !isNoCircles()) {
        return;
    }
    // The level ends with its last circle. The running subtraction's rounding can keep a rest of any size
    // once the totals are large, so what remains is taken from the circles standing: none.
    _hpCurrent = 0.0;
    NewLevel();
}

void GameFieldController::NewLevel() {
    _levelCurrent += 1;
    StartLevel(true);
    PayLevelGems();
}

// Skips levels without the analytics event or the milestone gems that NewLevel brings.
void GameFieldController::AddLevel(int32_t value) {
    _levelCurrent += value;
    StartLevel(false);
}

void GameFieldController::StartLevel(bool logReached) {
    // Emptied before the layout, since SpawnCircle appends to the list and adds to the total.
    _circlesList.clear();
    _hpTotal = 0.0;
    _hpCurrent = 0.0;
    DataManager::instance().SetInt(KEY_LEVEL_CURRENT, _levelCurrent);
    if (logReached) {
        if (EventTracker* tracker = EventTracker::instance()) {
            tracker->LogReachedLevel(_levelCurrent);
        }
    }
    // Listeners run before the new circles are placed, so they find the new level but an empty
    // list and zero totals.
    onLevelUp.Invoke(_levelCurrent);
    GenerateCirclesRadial();
    // The fresh layout has rebuilt the totals: without this the progress bar would keep the last level's
    // full bar until the first hit.
    RaiseProgress();
}

void GameFieldController::SaveLevel() {
    std::vector<CircleData> standing;
    // A field swirling away is no layout to come back to: the reset completes at the next start.
    if (_isResetInProgress) {
        DataManager& store = DataManager::instance();
        // An empty list makes the next LoadLevel generate a fresh layout.
        store.SaveArray(standing, KEY_LEVEL_CIRCLES);
        store.Save(0.0, KEY_SAVE_HPTOTAL);
        return;
    }
    standing.reserve(_circlesList.size());
    for (const Ref<SceneObject>& object : _circlesList) {
        if (!object || !object->activeSelf()) {
            continue;
        }
        const Circle* circle = object->GetComponent<Circle>();
        if (!circle) {
            continue;
        }
        // Only the remaining health is stored, as text; the full health is grown again from the
        // level on loading.
        standing.push_back({object->transform().position(), DoubleText::Format(circle->healthCurrent())});
    }
    DataManager& store = DataManager::instance();
    store.SaveArray(standing, KEY_LEVEL_CIRCLES);
    store.Save(_hpTotal, KEY_SAVE_HPTOTAL);
}

void GameFieldController::LoadLevel() {
    DataManager& store = DataManager::instance();
    const std::vector<CircleData> saved =
        store.LoadOrRecover([&] { return store.LoadArray<CircleData>(KEY_LEVEL_CIRCLES); });
    if (saved.empty()) {
        GenerateCirclesRadial();
        return;
    }
    double standing = 0.0;
    for (const CircleData& data : saved) {
        Circle* circle = SpawnCircle({data.pos.x, data.pos.y});
        if (!circle) {
            continue;
        }
        const double full = circle->healthMax();
        // Health text that can't be parsed leaves the circle standing with 1.
        const double left = DoubleText::Parse(data.hp).value_or(1.0);
        // The circle's full health stays as SpawnCircle set it, so 4 left of 10 shows the wear
        // colour at 0.6.
        circle->SetHealthCurrent(left);
        _hpTotal -= full - left;
        standing += left;
    }
    // The saved layout is used up by this load: a run that ends without saving is followed by a fresh one.
    store.SaveArray(std::vector<CircleData>{}, KEY_LEVEL_CIRCLES);
    // Set after the loop, because every SpawnCircle call overwrites the current health with the
    // total.
    _hpCurrent = standing;
    // The level keeps the total it had when it was laid out, so the progress bar goes on where it stopped.
    _hpTotal = store.LoadOrRecover([&] { return store.LoadDouble(KEY_SAVE_HPTOTAL); });
    RaiseProgress();
}

void GameFieldController::CheckFirstStart() {
    DataManager& store = DataManager::instance();
    if (store.LoadOrRecover([&] { return store.GetBool(KEY_FIRST_STARTED, false); })) {
        return;
    }
    Vector2 pos;
    if (_handPoint) {
        pos = _handPoint->transform().position().xy();
    } else {
        Log::Warning("GameFieldController: no hand point; the first circle stands at the origin");
    }
    SpawnCircle(pos);
    // Stored once the circle is placed, so later starts return early above.
    store.SetBool(KEY_FIRST_STARTED, true);
}

}  // namespace orb
