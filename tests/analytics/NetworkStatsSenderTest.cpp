/*
 * Checks the requests that the statistics sender makes against a local HTTPS server, and what it
 * logs about their outcome. A test sets the identifier answer, the endpoint and the server's
 * handler first, then makes a sender, submits a figure and steps the scene until an answer or
 * error is logged. The cases cover the query text, percent-encoding, failed connections, long or
 * odd responses, refused endpoints and a sender destroyed in mid-request. Requests finish outside
 * the test's own steps, so waiting is done by polling or by a short pause.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "analytics/NetworkStatsSender.h"
#include "analytics/StatsServerFixture.h"
#include "platform/core/Scene.h"

namespace orb::test {
namespace {

class NetworkStatsSenderTest : public StatsServerFixture {
  protected:
    // A sender that has had its frames to learn the advertising identifier.
    NetworkStatsSender* MakeSender() {
        auto* sender = h.scene.CreateObject("Stats")->AddComponent<NetworkStatsSender>();
        h.Step(2);
        return sender;
    }
    int Errors() const { return log.Count("= Request Error: "); }
};

TEST_F(NetworkStatsSenderTest, AnAmountAndAScoreGoOutAsOneGetEachWithTheFigureBeforeTheRecordFlag) {
    NetworkStatsSender* sender = MakeSender();
    EXPECT_EQ(NetworkStatsSender::instance(), sender);
    sender->SubmitAmount(3);
    // Waiting for the first response before sending the second figure fixes the order in which the
    // server sees the two requests.
    ASSERT_TRUE(StepUntil([&] { return log.Count("= Request responce: ") == 1; }));
    sender->SubmitScore(120);
    ASSERT_TRUE(StepUntil([&] { return log.Count("= Request responce: ") == 2; }));

    const std::string gaid = "38400000-8cf0-11bd-b23e-10b96e40000d";
    EXPECT_EQ(server.targets(),
              (std::vector<std::string>{AppQuery() + gaid + "&amount=3&is_new_record=true",
                                        AppQuery() + gaid + "&score=120&is_new_record=true"}));
    EXPECT_TRUE(log.Contains("= Request responce: ok"));
    EXPECT_EQ(Errors(), 0);
}

// Pairs the answer of the advertising identifier service with the exact text expected in the
// query, which is empty when no identifier may be sent.
struct IdentifierCase {
    const char* name;
    AdvertisingIdAnswer answer;
    const char* sent;
};

void PrintTo(const IdentifierCase& c, std::ostream* os) {
    *os << c.name;
}

class NetworkStatsSenderIdentifier : public NetworkStatsSenderTest,
                                     public testing::WithParamInterface<IdentifierCase> {};

TEST_P(NetworkStatsSenderIdentifier, IsSentPercentEncodedAndOnlyWhileAdTrackingIsAllowed) {
    // Must come before MakeSender, because the sender asks for the identifier in its first frames.
    _advertisingId.answer = GetParam().answer;
    MakeSender()->SubmitAmount(3);
    ASSERT_TRUE(StepUntil([&] { return LoggedAnswer(); }));
    EXPECT_EQ(server.targets(),
              std::vector<std::string>{AppQuery() + GetParam().sent + "&amount=3&is_new_record=true"});
}

// In the first case & becomes %26, = becomes %3D and é becomes its two UTF-8 bytes %C3%A9, so the
// text stays one value. The second has an identifier but tracking is not allowed, and the third
// allows tracking but has no identifier. Both leave the value empty, and the request still goes
// out.
INSTANTIATE_TEST_SUITE_P(
    Answers, NetworkStatsSenderIdentifier,
    testing::Values(
        // An identifier can't add parameters, end the query or reach another path.
        IdentifierCase{"Hostile",
                       {"x&amount=99&is_new_record=false#/../admin? é", true, ""},
                       "x%26amount%3D99%26is_new_record%3Dfalse%23%2F..%2Fadmin%3F%20%C3%A9"},
        IdentifierCase{"TrackingLimited", {"38400000-8cf0-11bd-b23e-10b96e40000d", false, ""}, ""},
        IdentifierCase{"NotKnown", {"", true, "no identifier on this device"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    // "status": the server answers 503; "refused": nobody listens; "unknown": a server whose certificate an
    // unknown authority signed; "slow": no answer within the time-out; "downgrade": a redirect to http.
    const char* kind;
    const char* errorText;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class NetworkStatsSenderFailure : public NetworkStatsSenderTest,
                                  public testing::WithParamInterface<FailureCase> {};

TEST_P(NetworkStatsSenderFailure, LogsTheRequestErrorWithItsTextAndNoResponse) {
    const std::string kind = GetParam().kind;
    // Started for each kind, though just the last branch uses it. Its certificate comes from an
    // authority outside the one the client is set up with.
    TestHttpsServer unknown(TestCertificates::Get().unknown());
    if (kind == "status") {
        server.SetHandler([](const httplib::Request&, httplib::Response& response) {
            response.status = 503;
            response.set_content("busy", "text/plain");
        });
    } else if (kind == "slow") {
        // The client gives up after 0.2 seconds while the handler sleeps for 0.6, so the time-out
        // comes well before the answer. The authority is passed again because the settings are
        // replaced as a whole.
        _client.SetSettings({TestCertificates::Get().authority(), 0.2f});
        server.SetHandler([](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            response.set_content("too late", "text/plain");
        });
    } else if (kind == "downgrade") {
        const int port = server.port();
        // The port is captured by value because the handler runs later, after this branch's local
        // variable has gone.
        server.SetHandler([port](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("http://127.0.0.1:" + std::to_string(port) + "/game_progress");
        });
    } else if (kind == "refused") {
        UseServer("https://127.0.0.1:" + std::to_string(ClosedLocalPort()));
    } else {
        UseServer(unknown.baseUrl());
    }
    MakeSender()->SubmitAmount(3);
    ASSERT_TRUE(StepUntil([&] { return LoggedAnswer(); }));
    // A few more steps give a second error line, or a late response line, the chance to appear
    // before the counts are checked.
    h.Step(3);
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(log.Contains(std::string("= Request Error: ") + GetParam().errorText))
        << "the error text follows the prefix";
    EXPECT_FALSE(log.Contains("= Request responce: "));
    if (kind == "unknown") {
        // An empty list means that the connection ended at the certificate check, before the query
        // with its identifier was sent.
        EXPECT_TRUE(unknown.targets().empty()) << "no request may reach a server the client doesn't trust";
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, NetworkStatsSenderFailure,
                         testing::Values(FailureCase{"HttpErrorStatus", "status", "HTTP 503"},
                                         FailureCase{"ConnectionRefused", "refused", "Failed to connect"},
                                         FailureCase{"UnknownAuthority", "unknown",
                                                     "SSL certificate problem"},
                                         FailureCase{"TimeOut", "slow", "Operation timed out"},
                                         FailureCase{"RedirectToHttp", "downgrade", "Protocol \"http\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkStatsSenderTest, TheLoggedResponseIsCutAndItsControlCharactersEscaped) {
    server.SetHandler([](const httplib::Request&, httplib::Response& response) {
        // The body is 1023 bytes: 5 for the word, 1 for the newline, 1 for the escape character, 3
        // for the sequence after it, 11 for the forged text, 2 for the return and tab, and 1000
        // for the filler.
        response.set_content("saved\n\x1b[2Jforged line\r\t" + std::string(1000, 'x'), "text/plain");
    });
    MakeSender()->SubmitAmount(3);
    ASSERT_TRUE(StepUntil([&] { return LoggedAnswer(); }));
    ASSERT_EQ(log.Count("= Request responce: "), 1);
    for (const auto& line : log.lines()) {
        if (line.text.starts_with("= Request responce: ")) {
            EXPECT_TRUE(line.text.starts_with("= Request responce: saved\\n\\x1B[2Jforged line\\r\\txxx"))
                << line.text;
            // The limit is far below the 1023 bytes received, so the line must have been cut,
            // while its ending still tells the full size. Escaping keeps the whole response on one
            // log line.
            EXPECT_LT(line.text.size(), 300u);
            EXPECT_TRUE(line.text.ends_with("(1023 bytes)")) << line.text;
        }
    }
}

TEST_F(NetworkStatsSenderTest, WithoutAnHttpsServerNothingIsSentAndTheReasonIsLoggedOnce) {
    // The three are no endpoint, a plain http one, and an https one that already has a path and
    // query of its own. The last points at the running server, so a wrongly sent request would
    // show up there.
    for (const std::string& endpoint : std::vector<std::string>{
             "", "http://127.0.0.1:" + std::to_string(server.port()), server.baseUrl() + "/elsewhere?x="}) {
        SCOPED_TRACE(endpoint);
        // Each endpoint needs its own count: two submissions must still give a single line with
        // the reason.
        log.Clear();
        UseServer(endpoint);
        NetworkStatsSender* sender = MakeSender();
        sender->SubmitAmount(1);
        sender->SubmitAmount(2);
        h.Step(3);
        EXPECT_EQ(log.Count("Statistics: "), 1);
        EXPECT_EQ(log.Count("nothing is sent"), 1);
        // Removes this sender before the next endpoint is set, so each round starts with a new one
        // that has not yet logged its reason.
        h.scene.Destroy(&sender->sceneObject());
        h.Step();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(server.targets().empty());
}

TEST_F(NetworkStatsSenderTest, ARequestInFlightWhenItsSenderIsDestroyedEndsWithoutAWord) {
    // Atomic because the server's thread sets it while the test's thread polls it.
    std::atomic<bool> arrived{false};
    server.SetHandler([&](const httplib::Request&, httplib::Response& response) {
        arrived = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_content("late", "text/plain");
    });
    NetworkStatsSender* sender = MakeSender();
    sender->SubmitAmount(3);
    // The sender may be destroyed only after the handler has begun, or the request might not yet
    // be in flight and the case would go untested.
    ASSERT_TRUE(StepUntil([&] { return arrived.load(); }));
    h.scene.Destroy(&sender->sceneObject());
    h.Step();
    // Long enough for the late answer to come back and be ignored.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until) {
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(LoggedAnswer());
    EXPECT_EQ(NetworkStatsSender::instance(), nullptr);
}

}  // namespace
}  // namespace orb::test
