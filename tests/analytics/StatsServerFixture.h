#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "analytics/StatsServer.h"
#include "platform/device/AdvertisingIdentifier.h"
#include "platform/device/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "support/SceneHarness.h"
#include "support/TestHttpsServer.h"

namespace orb::test {

// An advertising identifier the test chooses.
class FixedAdvertisingIdentifier final : public IAdvertisingIdentifier {
  public:
    AdvertisingIdAnswer answer{"38400000-8cf0-11bd-b23e-10b96e40000d", true, ""};
    void Request(Callback callback) override { callback(answer); }
};

// A data folder of its own, a real HTTPS server trusted through the test authority, a client of the test's
// own that trusts only that authority, and the log captured.
class StatsServerFixture : public testing::Test {
  protected:
    void SetUp() override {
        DataFolder::SetRoot(_folder.path());
        PreferenceStore::Reload();
        AdvertisingIdentifier::SetCurrent(&_advertisingId);
        HttpClient::SetShared(&_client);
        UseServer(server.baseUrl());
    }
    void TearDown() override {
        StatsServer::SetCurrent({});
        HttpClient::SetShared(nullptr);
        AdvertisingIdentifier::SetCurrent(nullptr);
        DataFolder::SetRoot({});
        PreferenceStore::Reload();
    }

    void UseServer(const std::string& endpoint) {
        StatsServer::SetCurrent({endpoint, TestCertificates::Get().authority().string()});
    }

    // Steps frames, giving the worker real time, until done holds or five seconds of wall time pass.
    template <class Predicate>
    bool StepUntil(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            h.Step();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool LoggedAnswer() const {
        return log.Contains("= Request responce: ") || log.Contains("= Request Error: ");
    }

    static std::string AppQuery() { return "/game_progress?game_id=org.orbsmash.game&gaid="; }

    TempFolder _folder;
    FixedAdvertisingIdentifier _advertisingId;
    HttpClient _client{HttpClient::Settings{{}, 5.0f}};
    TestHttpsServer server{TestCertificates::Get().trusted()};
    SceneHarness h;
    LogCapture log;
};

}  // namespace orb::test
