#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace orb {

// What one GET ended with.
struct HttpResponse {
    // No answer came: no connection, a refused certificate, the time-out, a refused redirect, a cancel.
    bool networkError = false;
    // The HTTP status of the answer; 0 when none came.
    int32_t status = 0;
    // Empty on success; else curl's reason or "HTTP <status>" for an error status.
    std::string error;
    // The answer's body, at most the client's body limit.
    std::string body;

    bool httpError() const { return !networkError && status >= 400; }
    bool ok() const { return !networkError && !httpError(); }
};

// One GET on its way. The client's worker fills it; the main thread polls done(), typically from a
// routine's Until, so the completion is handled in the frame loop.
class HttpRequest {
  public:
    explicit HttpRequest(std::string url) : _url(std::move(url)) {}

    const std::string& url() const { return _url; }
    bool done() const { return _done.load(std::memory_order_acquire); }
    // Only meaningful once done().
    const HttpResponse& response() const { return _response; }
    // Aborts the transfer soon; the request still ends, as a network error.
    void Cancel() { _cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return _cancelled.load(std::memory_order_relaxed); }

  private:
    friend class HttpClient;
    void Finish(HttpResponse response);

    std::string _url;
    HttpResponse _response;
    std::atomic<bool> _done{false};
    std::atomic<bool> _cancelled{false};
};

// HTTPS GET on libcurl, off the main thread: one worker performs the requests in the order they were
// asked for. Certificates and host names are always checked; only https is spoken, redirects included.
class HttpClient {
  public:
    struct Settings {
        // Empty: the system's certificate authorities; else this bundle (PEM) replaces them.
        std::filesystem::path caBundle;
        // The whole request, connection included.
        float timeoutSeconds = 15.0f;
        // Bytes of the body kept; the rest is read and dropped.
        size_t bodyLimit = 64 * 1024;
        int32_t maxRedirects = 3;
    };

    HttpClient();
    explicit HttpClient(Settings settings);
    // Cancels what is still running or waiting and joins the worker; those requests end as network errors.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues one GET; the worker starts on first use.
    std::shared_ptr<HttpRequest> Get(std::string url);

    // Applies to the requests that start after the call.
    void SetSettings(Settings settings);
    Settings settings() const;

    // A value made safe for a query: every byte but letters, digits and "-._~" as %XX (RFC 3986).
    static std::string PercentEncode(std::string_view value);

    // The process-wide client, unless a test puts another in place (nullptr restores it).
    static HttpClient& Shared();
    static void SetShared(HttpClient* client);

  private:
    void Run();
    void Perform(HttpRequest& request, const Settings& settings);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<HttpRequest>> _queue;
    std::shared_ptr<HttpRequest> _running;
    Settings _settings;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace orb
