#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/BallUpgradeable.h"
#include "persistence/SaveStoreFixture.h"
#include "platform/log/Log.h"

namespace orb::test {

// A save store of its own (with a stopped UTC clock) and a log capture, for the economy's tests.
class EconomyFixture : public SaveStoreFixture {
  protected:
    // What a restart does to the store: everything in memory is forgotten, the files stay.
    static void Restart() { DataManager::Dispose(); }

    static BallTypeSettings BallSettings(std::string name, double costSpinBase = 10,
                                         float priceScalingFactor = 1.15f, bool isPrestige = false) {
        BallTypeSettings settings;
        settings.name = std::move(name);
        settings.face = "o";
        settings.costSpinBase = costSpinBase;
        settings.priceScalingFactor = priceScalingFactor;
        settings.isPrestige = isPrestige;
        settings.damageGrowRules = {{0, 1.0f, true}};
        return settings;
    }
    static std::unique_ptr<BallUpgradeable> LoadedBall(BallTypeSettings settings) {
        auto ball = std::make_unique<BallUpgradeable>(std::move(settings));
        ball->Load();
        return ball;
    }

    LogCapture _log;
};

}  // namespace orb::test
