/*
 * Checks how JSON settings for the statistics server are read: an accepted text gives a settings
 * value, a refused one gives an empty result and a reason in problem.
 */
#include <gtest/gtest.h>

#include <string>

#include "analytics/StatsServer.h"

namespace orb::test {
namespace {

TEST(StatsServerSettings, ReadsTheEndpointAndBundleAndRefusesAnythingElse) {
    std::string problem;
    const auto settings = StatsServer::Read(
        R"({"endpoint": "https://stats.orbsmash.test:8443", "caBundle": "/etc/ca.pem"})", &problem);
    ASSERT_TRUE(settings) << problem;
    EXPECT_EQ(settings->endpoint, "https://stats.orbsmash.test:8443");
    EXPECT_EQ(settings->caBundle, "/etc/ca.pem");
    ASSERT_TRUE(StatsServer::Read("{}", &problem));
    EXPECT_TRUE(StatsServer::Read("{}", &problem)->endpoint.empty()) << "no server: nothing is sent";

    // Each pair holds a refused text and a part of its expected reason: a misspelt key, a number
    // for a text, a top-level array and a text cut short.
    for (const auto& [text, reason] : {std::pair{R"({"endpont": "https://x"})", "'endpont' is unknown"},
                                       std::pair{R"({"endpoint": 443})", "'endpoint' must be a text"},
                                       std::pair{R"(["https://x"])", "one JSON object"},
                                       std::pair{R"({"endpoint": )", "one JSON object"}}) {
        // Emptied so that the previous case's reason cannot satisfy the search below.
        problem.clear();
        EXPECT_FALSE(StatsServer::Read(text, &problem)) << text;
        EXPECT_NE(problem.find(reason), std::string::npos) << problem;
    }
}

}  // namespace
}  // namespace orb::test
