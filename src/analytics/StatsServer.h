#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orb {

// The game's statistics server: its https endpoint (scheme and host, ahead of "/game_progress") and the
// certificate authorities trusted for it. "settings/Statistics.json" gives them; flags override.
class StatsServer {
  public:
    static constexpr const char* FILE = "settings/Statistics.json";
    static constexpr const char* PATH = "/game_progress";
    // Longest response text that goes into the log.
    static constexpr size_t kLoggedResponseLimit = 200;

    struct Settings {
        // Empty: no server, nothing is sent.
        std::string endpoint;
        // Empty: the system's authorities.
        std::string caBundle;
    };

    // The settings in text: a JSON object with the optional texts "endpoint" and "caBundle". Nothing, with
    // the reason in *problem, when it doesn't parse or holds anything else.
    static std::optional<Settings> Read(std::string_view text, std::string* problem);
    // FILE from the content folder; a missing file means no server.
    static std::optional<Settings> Load(std::string* problem);

    // The settings of this process (also handed to the HTTP client's CA bundle).
    static const Settings& current();
    static void SetCurrent(Settings settings);

    using Query = std::vector<std::pair<std::string, std::string>>;
    // The endpoint, PATH and the query with every value percent-encoded, names and order as given. Nothing
    // when no endpoint is set or it isn't https; *warned keeps the reason to one log line per holder.
    static std::optional<std::string> GameProgressAddress(const Query& query, bool* warned);

    // The response for a log line: control characters escaped, cut at kLoggedResponseLimit.
    static std::string LoggedText(std::string_view text);
};

}  // namespace orb
