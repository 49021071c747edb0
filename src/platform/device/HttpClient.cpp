/*
 * Performs HTTPS GETs one at a time on a worker thread. Get puts a request in the queue, Run takes
 * it out and Perform hands it to curl, then Finish publishes the answer to whoever polls done().
 * _mutex guards the queue, the running request, the settings and the stop flag, but is not held
 * during a transfer. A request is finished once: by Perform if the worker took it, by the
 * destructor if it was still queued, or by Get if the client was already stopping.
 */
#include "platform/device/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <csignal>
#include <utility>

#include "platform/log/Log.h"

namespace orb {
namespace {

// What the curl callbacks share for one transfer; it lives on Perform's stack, as
// curl_easy_perform returns only when the transfer is over.
struct Transfer {
    HttpRequest* request;
    std::string body;
    size_t limit;
};

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Appends only what still fits: with a limit of 65,536 and 60,000 bytes held, a block of
    // 16,384 adds 5,536.
    if (transfer->body.size() < transfer->limit) {
        transfer->body.append(data, std::min(bytes, transfer->limit - transfer->body.size()));
    }
    // Reports the whole block as used even when part was dropped, since a smaller count would make
    // curl fail the transfer.
    return bytes;
}

// Non-zero aborts the transfer: the request was cancelled (also by its client going away).
int CheckAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const Transfer*>(user)->request->cancelled() ? 1 : 0;
}

void InitCurlOnce() {
    // A static's initialiser runs once even when several threads make clients, and later callers
    // wait until curl is set up.
    static const bool initialised = [] {
        // Transfers run with CURLOPT_NOSIGNAL (they are on a worker thread), so a write to a server that has
        // hung up would raise SIGPIPE and end the game; it becomes an error of that one transfer instead.
        std::signal(SIGPIPE, SIG_IGN);
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            Log::Error(std::string("HTTP: curl couldn't start: ") + curl_easy_strerror(code));
        }
        return code == CURLE_OK;
    }();
    (void)initialised;
}

HttpClient*& SharedOverride() {
    static HttpClient* client = nullptr;
    return client;
}

}  // namespace

void HttpRequest::Finish(HttpResponse response) {
    _response = std::move(response);
    // The release store comes last and pairs with the acquire in done(), so a thread that sees
    // true also sees the complete response.
    _done.store(true, std::memory_order_release);
}

HttpClient::HttpClient() : HttpClient(Settings()) {}

HttpClient::HttpClient(Settings settings) : _settings(std::move(settings)) {
    InitCurlOnce();
}

HttpClient::~HttpClient() {
    std::deque<std::shared_ptr<HttpRequest>> waiting;
    {
        // Run moves a request from _queue to _running under this same lock, so each unfinished one
        // is found in one place or the other.
        std::lock_guard lock(_mutex);
        _stopping = true;
        waiting.swap(_queue);
        if (_running) {
            _running->Cancel();
        }
    }
    _wake.notify_all();
    if (_worker.joinable()) {
        // The worker uses the client's members, so it must end before they are destroyed.
        // Cancelling the running transfer first keeps this from lasting until its time-out.
        _worker.join();
    }
    for (const auto& request : waiting) {
        request->Finish({true, 0, "cancelled", {}});
    }
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            request->Finish({true, 0, "cancelled", {}});
            return request;
        }
        _queue.push_back(request);
        // Starting the thread under the lock keeps two callers from both starting one; Run waits
        // for the mutex until Get lets go.
        if (!_worker.joinable()) {
            _worker = std::thread([this] { Run(); });
        }
    }
    _wake.notify_one();
    return request;
}

void HttpClient::SetSettings(Settings settings) {
    std::lock_guard lock(_mutex);
    _settings = std::move(settings);
}

HttpClient::Settings HttpClient::settings() const {
    std::lock_guard lock(_mutex);
    return _settings;
}

std::string HttpClient::PercentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char c : value) {
        // Unsigned, so that bytes from 0x80 up give valid indexes into kHex: 0xC3 becomes "%C3",
        // and a space "%20".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

HttpClient& HttpClient::Shared() {
    if (HttpClient* client = SharedOverride()) {
        return *client;
    }
    static HttpClient client;
    return client;
}

void HttpClient::SetShared(HttpClient* client) {
    SharedOverride() = client;
}

void HttpClient::Run() {
    while (true) {
        std::shared_ptr<HttpRequest> request;
        Settings settings;
        {
            std::unique_lock lock(_mutex);
            // The condition is tested before sleeping, so a request queued before the worker got
            // here isn't missed.
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) {
                return;
            }
            request = std::move(_queue.front());
            _queue.pop_front();
            _running = request;
            // A copy, so SetSettings can't change the values under a transfer in progress.
            settings = _settings;
        }
        Perform(*request, settings);
        std::lock_guard lock(_mutex);
        _running.reset();
    }
}

void HttpClient::Perform(HttpRequest& request, const Settings& settings) {
    // A request cancelled while it waited ends here without a connection being opened.
    if (request.cancelled()) {
        request.Finish({true, 0, "cancelled", {}});
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        request.Finish({true, 0, "curl couldn't make a request", {}});
        return;
    }
    Transfer transfer{&request, {}, settings.bodyLimit};
    char errorText[CURL_ERROR_SIZE] = {};
    const auto timeoutMs = static_cast<long>(settings.timeoutSeconds * 1000.0f);

    curl_easy_setopt(curl, CURLOPT_URL, request.url().c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caBundle.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caBundle.c_str());
        // Clears curl's default certificate directory, which could otherwise still vouch for
        // servers beside the bundle.
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    // Zero would mean no time-out at all to curl, so a zero, negative or tiny setting becomes 1
    // ms.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
    // Signals can't carry time-outs on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reports are off by default, and without them curl wouldn't call CheckAbort and
    // Cancel would have no effect on a running transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    HttpResponse response;
    // Only a failed transfer counts as a network error, and its partial body is dropped. A 404 is
    // CURLE_OK here and keeps both its status and its body.
    if (code != CURLE_OK) {
        response.networkError = true;
        if (code == CURLE_ABORTED_BY_CALLBACK) {
            response.error = "cancelled";
        } else {
            response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        }
    } else {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int32_t>(status);
        if (response.httpError()) {
            response.error = "HTTP " + std::to_string(status);
        }
        response.body = std::move(transfer.body);
    }
    curl_easy_cleanup(curl);
    request.Finish(std::move(response));
}

}  // namespace orb
