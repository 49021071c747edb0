/*
 * Counts taps frame by frame and, when the application quits, joins them with the clock's figures,
 * the advert counts and a GameSnapshot into one line of JSON. Start takes the baseline for the
 * spins, so it has to run before the first spin that should count.
 */
#include "tools/RunSummary.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "ads/AdNetworksManager.h"
#include "economy/SlotsController.h"
#include "persistence/DataManager.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace orb {
namespace {

// Successful spins are what the slot machine's counter counts.
int32_t SpinsSoFar() {
    const SlotsController* slots = SlotsController::instance();
    return slots ? slots->tutorialCounter() : 0;
}

}  // namespace

RunSummary::RunSummary(std::ostream& out) : _out(out) {}

void RunSummary::Start() {
    // The counter may not begin at zero, so the summary reports a difference: 12 at the start and
    // 20 at quit give 8 spins.
    _spinsAtStart = SpinsSoFar();
}

void RunSummary::Update() {
    for (const Touch& touch : Input::touches()) {
        // Only the frame in which a touch begins counts, so a finger held down for many frames is
        // still one tap.
        if (touch.phase == TouchPhase::Began) {
            ++_taps;
        }
    }
    if (Input::GetMouseButtonDown(0)) {
        ++_taps;
    }
}

void RunSummary::OnApplicationQuit() {
    RunCounts counts;
    counts.spins = SpinsSoFar() - _spinsAtStart;
    counts.taps = _taps;
    counts.gameSeconds = scene().clock().time();
    counts.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _created).count();
    counts.frames = scene().clock().frameCount();
    if (const AdNetworksManager* ads = AdNetworksManager::instance()) {
        counts.interstitialsShown = ads->interstitialsShown();
        counts.rewardedWatched = ads->rewardedWatched();
    }
    // The summary is the last to quit, so the quit-time saves are queued by now.
    DataManager::instance().Flush();
    counts.savingOk = DataManager::instance().savingOk();
    _out << ToJson(GameSnapshot::Take(), counts) << '\n';
    _out.flush();
}

std::string RunSummary::ToJson(const GameSnapshot& snapshot, const RunCounts& counts) {
    // An ordered_json keeps its keys in the order they are inserted, so the order of these
    // assignments is the order of the output; a plain json object would sort them by name.
    nlohmann::ordered_json json;
    json["level"] = snapshot.level;
    json["credits"] = snapshot.credits;
    json["income"] = snapshot.income;
    json["gems"] = snapshot.gems;
    json["dps_total"] = snapshot.dpsTotal;
    json["multiplier"] = snapshot.multiplier;
    json["balls_unlocked"] = snapshot.ballsUnlocked;
    json["spins"] = counts.spins;
    json["taps"] = counts.taps;
    json["game_seconds"] = counts.gameSeconds;
    json["wall_seconds"] = counts.wallSeconds;
    json["frames"] = counts.frames;
    json["tap_level"] = snapshot.tapLevel;
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    // Names act as keys, so two balls with the same name would leave one entry, holding the later
    // level.
    for (const auto& [name, level] : snapshot.ballLevels) {
        levels[name] = level;
    }
    json["ball_levels"] = std::move(levels);
    json["saving_ok"] = counts.savingOk;
    json["interstitials_shown"] = counts.interstitialsShown;
    json["rewarded_watched"] = counts.rewardedWatched;
    return json.dump();
}

}  // namespace orb
