/*
 * Pays damage out as income and looks after the ball types and their views. Awake creates the
 * boosters and the two sorted type lists that Start and the lookups rely on; Start then loads each
 * type and spawns its view. Views enter through RegisterBallView and are held as weak entries, so
 * the loops over them test each one before use. A type's id is its position in a sorted list, and
 * the prestige reset runs SetBallsParent first and ResetBalls after it.
 */
#include "combat/BallsController.h"

#include <algorithm>
#include <utility>

#include "combat/BallView.h"
#include "combat/InputController.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "economy/GameContent.h"
#include "economy/SlotsController.h"
#include "economy/TouchUpgradeable.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"

namespace orb {

BallsController::BallsController(BallsControllerSettings settings)
    : _touchMultiplier(settings.touchMultiplier),
      _speedMultiplier(settings.speedMultiplier),
      _incomeMultiplier(settings.incomeMultiplier) {}

BallsController::~BallsController() = default;

void BallsController::Awake() {
    _touchBooster = std::make_unique<TimeBonus>(NAME_TOUCH_BOOSTER, _touchMultiplier);
    _speedBooster = std::make_unique<TimeBonus>(NAME_SPEED_BOOSTER, _speedMultiplier);
    _incomeBooster = std::make_unique<TimeBonus>(NAME_INCOME_BOOSTER, _incomeMultiplier);
    _multiplierGlobal = std::make_unique<Multiplier>(NAME_MULTIPLIER_GLOBAL);

    GameContent& content = GameContent::instance();
    _balls = SortedByDamageBase(content.LoadAll(GameContent::FOLDER_BALLS));
    _normalBalls = SortedByDamageBase(content.LoadAll(GameContent::FOLDER_NORMAL_BALLS));
    // With no types in the content the controller keeps running on empty lists: ballFirst() is
    // null, GetBall finds nothing and Start spawns nothing.
    _ballFirst = _balls.empty() ? nullptr : _balls.front();
    if (_balls.empty()) {
        Log::Error("No ball types in the content");
    }

    _ballUpgrades.clear();
    _ballUpgrades.reserve(_balls.size());
    for (BallUpgradeable* ball : _balls) {
        _ballUpgrades.push_back(ball->onUpgraded.Subscribe([this] { TriggerBallUpgrade(); }));
    }
    // Whichever of the two controllers wakes second links the tap to the global tap booster.
    LinkTouchBooster(_touchBooster.get());
}

void BallsController::Start() {
    if (SlotsController* slots = SlotsController::instance()) {
        _slotsClosed = slots->onClosed.Subscribe([this] {
            ReadBallViewsParameters();
            RefreshNormalBalls();
        });
    }
    for (BallUpgradeable* ball : _balls) {
        ball->Load();
        onBallLoaded.Invoke(*ball);
        SpawnBallView(*ball);
    }
    // Runs after the loop, so listeners that subscribed while the types were being loaded and
    // spawned hear this first refresh too.
    RefreshNormalBalls();
}

// The tap holds a plain pointer to the booster this controller owns, so it is taken back here
// before the booster is freed with the controller.
void BallsController::OnDestroy() {
    LinkTouchBooster(nullptr);
}

// Does nothing while the input controller or its tap stats don't exist yet; in that case
// InputController::Awake fetches the booster itself. A null booster unlinks.
void BallsController::LinkTouchBooster(const TimeBonus* booster) {
    if (InputController* input = InputController::instance()) {
        if (TouchUpgradeable* touch = input->touchStats()) {
            touch->SetTouchBoosterGlobal(booster);
        }
    }
}

// A missing template or view costs only this one type its ball: the problem is logged and Start
// goes on with the next type.
void BallsController::SpawnBallView(BallUpgradeable& ball) {
    const Template* recipe = ball.viewTemplate();
    if (!recipe) {
        Log::Warning("Ball " + ball.name() + " has no view template");
        return;
    }
    SceneObject* object = scene().Instantiate(*recipe);
    // Each axis gets its own offset within 0.5 of the origin, so balls spawned in the same loop
    // don't all start on one spot.
    const float x = Random::Range(-kSpawnSpread, kSpawnSpread);
    const float y = Random::Range(-kSpawnSpread, kSpawnSpread);
    object->transform().setPosition({x, y, 0.0f});
    if (auto* view = object->GetComponentInChildren<BallView>(true)) {
        view->Init(ball);
    } else {
        Log::Warning("The view template of " + ball.name() + " makes no BallView");
    }
}

// The result fixes the ids GetBall takes: damage bases 5, 1, 3 come out as 1, 3, 5, so the type
// with 5 has id 2. Changing a type's damageBase in the content can therefore shift the ids of
// others.
std::vector<BallUpgradeable*> BallsController::SortedByDamageBase(std::vector<BallUpgradeable*> balls) {
    std::stable_sort(balls.begin(), balls.end(), [](const BallUpgradeable* a, const BallUpgradeable* b) {
        return a->damageBase() < b->damageBase();
    });
    return balls;
}

// Damage of 10 with an income booster at 2 and a global multiplier of 3 adds 60. Without a
// currency controller the damage pays nothing.
void BallsController::HandleDamage(double dmg) {
    CurrencyController* currencies = CurrencyController::instance();
    if (!currencies) {
        return;
    }
    // Before Awake has made the multiplier and the booster, both count as 1.
    const int32_t value = _multiplierGlobal ? _multiplierGlobal->value() : 1;
    const double multiplier = value != 0 ? static_cast<double>(value) : 1.0;
    const double booster =
        _incomeBooster
            ? static_cast<double>(_incomeBooster->multiplierAtReading([this] { return boosterClockTicks(); }))
            : 1.0;
    currencies->income().Add(booster * dmg * multiplier);
}

// Entries are neither checked for duplicates nor removed: a view registered twice is listed twice,
// and a destroyed one stays behind as an empty reference.
void BallsController::RegisterBallView(BallView* bw) {
    if (bw) {
        _ballViews.push_back(bw->RefTo(bw));
    }
}

std::vector<BallView*> BallsController::ballViews() const {
    std::vector<BallView*> views;
    views.reserve(_ballViews.size());
    for (const Ref<BallView>& view : _ballViews) {
        if (view) {
            views.push_back(view.get());
        }
    }
    return views;
}

// Acts on every registered view without looking at its type, so registration alone decides which
// balls are parked here and released by ResetBalls.
void BallsController::SetBallsParent(SceneObject* t) {
    for (const Ref<BallView>& view : _ballViews) {
        if (view) {
            view->sceneObject().SetParent(t);
            view->Disable();
        }
    }
}

void BallsController::ResetBalls() {
    for (const Ref<BallView>& view : _ballViews) {
        if (!view) {
            continue;
        }
        SceneObject& object = view->sceneObject();
        // Detached before it is placed, so the parent's movement no longer carries the ball away
        // from the origin.
        object.SetParent(nullptr);
        view->SetNormal();
        object.SetActive(false);
        object.transform().setPosition({0.0f, 0.0f, 0.0f});
    }
    for (BallUpgradeable* ball : _balls) {
        ball->ResetStats();
    }
}

BallUpgradeable* BallsController::GetBall(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= _balls.size()) {
        return nullptr;
    }
    return _balls[static_cast<size_t>(id)];
}

// Searches from the top and skips gaps: levels 3, 0, 2, 0 give 2. A result of 0 can mean that the
// first type is unlocked, that none is, or that the list is empty.
int32_t BallsController::LastUnlocked(const std::vector<BallUpgradeable*>& balls) {
    for (size_t i = balls.size(); i-- > 0;) {
        if (balls[i]->level() != 0) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

int32_t BallsController::GetBallIdLastUnlocked() const {
    return LastUnlocked(_balls);
}

// This index belongs to normalBalls(), not to the list GetBall reads.
int32_t BallsController::GetNormalBallIdLastUnlocked() const {
    return LastUnlocked(_normalBalls);
}

void BallsController::ReadBallViewsParameters() {
    for (const Ref<BallView>& view : _ballViews) {
        if (view) {
            view->ReadParameters();
        }
    }
}

void BallsController::RefreshNormalBalls() {
    for (BallUpgradeable* ball : _normalBalls) {
        ball->onStatsChanged.Invoke();
    }
}

double BallsController::dpsTotal() const {
    double total = 0.0;
    for (const BallUpgradeable* ball : _balls) {
        total += ball->dps();
    }
    return total;
}

// Storing the frame number together with the ticks is what lets boosterClockTicks answer later
// calls in the same frame without coming back here.
int64_t BallsController::ReadBoosterClock(int64_t frame) {
    _boosterClockFrame = frame;
    _boosterClockTicks = WallClock::UtcNow().ticks();
    return _boosterClockTicks;
}

}  // namespace orb
