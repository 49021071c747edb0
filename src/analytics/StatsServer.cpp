/*
 * Keeps one set of server settings for the process, builds request addresses from it and makes
 * text fit for one log line. Read and Load only return settings; nothing takes effect until
 * SetCurrent stores them and hands the CA bundle to the shared HTTP client. The endpoint isn't
 * checked when read or stored but each time GameProgressAddress is called.
 */
#include "analytics/StatsServer.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/device/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"

namespace orb {
namespace {

StatsServer::Settings& Current() {
    static StatsServer::Settings settings;
    return settings;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<StatsServer::Settings> StatsServer::Read(std::string_view text, std::string* problem) {
    // With exceptions off, malformed text yields a discarded value, which is no object and so
    // fails the check below.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](std::string reason) -> std::optional<Settings> {
        if (problem) {
            *problem = std::move(reason);
        }
        return std::nullopt;
    };
    if (!root.is_object()) {
        return fail("must be one JSON object");
    }
    Settings settings;
    for (const auto& [key, value] : root.items()) {
        if (key != "endpoint" && key != "caBundle") {
            return fail("field '" + key + "' is unknown");
        }
        if (!value.is_string()) {
            return fail("field '" + key + "' must be a text");
        }
        (key == "endpoint" ? settings.endpoint : settings.caBundle) = value.get<std::string>();
    }
    return settings;
}

std::optional<StatsServer::Settings> StatsServer::Load(std::string* problem) {
    const auto text = Resources::ReadText(FILE);
    // A missing file gives empty settings rather than nothing, so a caller can tell it from a file
    // that is present but wrong.
    if (!text) {
        return Settings{};
    }
    return Read(*text, problem);
}

const StatsServer::Settings& StatsServer::current() {
    return Current();
}

void StatsServer::SetCurrent(Settings settings) {
    // Starts from the client's present settings so that only the CA bundle changes. The bundle is
    // copied before settings is moved from below.
    HttpClient::Settings http = HttpClient::Shared().settings();
    http.caBundle = settings.caBundle;
    HttpClient::Shared().SetSettings(std::move(http));
    Current() = std::move(settings);
}

std::optional<std::string> StatsServer::GameProgressAddress(const Query& query, bool* warned) {
    const std::string& endpoint = Current().endpoint;
    // With a null warned every refusal is logged. Otherwise only the first is, even if a later one
    // has another reason, since the flag isn't cleared here.
    auto refuse = [&](const std::string& reason) -> std::optional<std::string> {
        if (!warned || !*warned) {
            Log::Warning(reason);
            if (warned) {
                *warned = true;
            }
        }
        return std::nullopt;
    };
    if (endpoint.empty()) {
        return refuse("Statistics: no server is set (" + std::string(FILE) +
                      " or --stats-endpoint); nothing is sent");
    }
    // Only "https://host[:port]" with nothing after the host: the path is ours.
    const std::string_view host = std::string_view(endpoint).substr(StartsWith(endpoint, "https://") ? 8 : 0);
    // The prefix test is case-sensitive. A slash after the host is refused too, as PATH brings its
    // own.
    if (!StartsWith(endpoint, "https://") || host.empty() ||
        host.find_first_of("/?#@ ") != std::string::npos) {
        return refuse("Statistics: the server '" + endpoint +
                      "' is refused: it must be https://host[:port]; nothing is sent");
    }
    std::string address = endpoint + PATH;
    // The first pair follows '?', later ones '&': pairs a=1 and b=2 give "?a=1&b=2".
    char separator = '?';
    for (const auto& [name, value] : query) {
        address += separator;
        address += name;
        address += '=';
        address += HttpClient::PercentEncode(value);
        separator = '&';
    }
    return address;
}

std::string StatsServer::LoggedText(std::string_view text) {
    std::string logged;
    size_t taken = 0;
    // The limit counts escaped output, and is tested before a byte is added, so an escape is never
    // split: with 199 characters logged, a four-character escape still fits in whole and makes
    // 203.
    for (; taken < text.size() && logged.size() < kLoggedResponseLimit; ++taken) {
        // Unsigned, so bytes from 0x80 up, as in UTF-8 text, don't turn negative and fall under
        // the 0x20 test.
        const auto byte = static_cast<unsigned char>(text[taken]);
        switch (byte) {
            case '\n':
                logged += "\\n";
                break;
            case '\r':
                logged += "\\r";
                break;
            case '\t':
                logged += "\\t";
                break;
            case '\\':
                logged += "\\\\";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    // Backslash, x, two hex digits and the closing null: byte 0x1B becomes \x1B.
                    char escaped[5];
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
                    logged += escaped;
                } else {
                    logged += static_cast<char>(byte);
                }
        }
    }
    // Bytes were left over, so the full size of the original text is added.
    if (taken < text.size()) {
        logged += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return logged;
}

}  // namespace orb
