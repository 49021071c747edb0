#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/TempFolder.h"

namespace orb::test {

// Certificates made for the test run with the openssl command: a test authority and a server certificate
// for 127.0.0.1 that it signed, and a second ("unknown") authority with a server certificate of its own.
class TestCertificates {
  public:
    struct ServerFiles {
        std::filesystem::path certificate;
        std::filesystem::path key;
    };

    // Made once per test process.
    static const TestCertificates& Get() {
        static const TestCertificates certificates;
        return certificates;
    }

    const std::filesystem::path& authority() const { return _authority; }
    const ServerFiles& trusted() const { return _trusted; }
    const ServerFiles& unknown() const { return _unknown; }

  private:
    TestCertificates() {
        const auto& dir = _folder.path();
        WriteFile(dir / "server.ext",
                  "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                  "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n");
        _authority = MakeAuthority("ca", "Orbsmash Test Authority");
        MakeAuthority("rogue-ca", "Unknown Test Authority");
        _trusted = MakeServer("server", "ca");
        _unknown = MakeServer("rogue-server", "rogue-ca");
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (!file) {
            std::abort();
        }
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }

    void Run(const std::string& command) const {
        const std::string line = "cd '" + _folder.path().string() + "' && " + command + " >/dev/null 2>&1";
        if (std::system(line.c_str()) != 0) {
            ADD_FAILURE() << "Test certificates: failed: " << command;
        }
    }

    std::filesystem::path MakeAuthority(const std::string& name, const std::string& commonName) const {
        Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -keyout " +
            name + ".key -out " + name + ".pem -subj '/CN=" + commonName + "'");
        return _folder.path() / (name + ".pem");
    }

    ServerFiles MakeServer(const std::string& name, const std::string& authority) const {
        Run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + name +
            ".key -out " + name + ".csr -subj '/CN=127.0.0.1'");
        Run("openssl x509 -req -in " + name + ".csr -CA " + authority + ".pem -CAkey " + authority +
            ".key -CAcreateserial -days 2 -extfile server.ext -out " + name + ".pem");
        return {_folder.path() / (name + ".pem"), _folder.path() / (name + ".key")};
    }

    TempFolder _folder;
    std::filesystem::path _authority;
    ServerFiles _trusted;
    ServerFiles _unknown;
};

// A real HTTPS server on 127.0.0.1 and a free port, answering every GET with the handler (200 "ok" unless
// set) and recording each request's target (path and query as sent).
class TestHttpsServer {
  public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit TestHttpsServer(const TestCertificates::ServerFiles& files)
        : _server(files.certificate.c_str(), files.key.c_str()) {
        // A client that hangs up mid-answer must fail its own request, not end the test process.
        std::signal(SIGPIPE, SIG_IGN);
        EXPECT_TRUE(_server.is_valid()) << "the test server's certificate didn't load";
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Handler handler;
            {
                std::lock_guard lock(_mutex);
                _targets.push_back(request.target);
                handler = _handler;
            }
            if (handler) {
                handler(request, response);
            } else {
                response.set_content("ok", "text/plain");
            }
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        EXPECT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop before the loop runs would be lost, and the destructor would wait for ever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(_server.is_running());
    }
    ~TestHttpsServer() {
        _server.stop();
        _thread.join();
    }
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    void SetHandler(Handler handler) {
        std::lock_guard lock(_mutex);
        _handler = std::move(handler);
    }
    std::vector<std::string> targets() const {
        std::lock_guard lock(_mutex);
        return _targets;
    }
    int port() const { return _port; }
    std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(_port); }

  private:
    httplib::SSLServer _server;
    mutable std::mutex _mutex;
    std::vector<std::string> _targets;
    Handler _handler;
    int _port = 0;
    std::thread _thread;
};

// A port on 127.0.0.1 that nobody listens on: bound for a moment to learn a free number, then closed.
inline int ClosedLocalPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

}  // namespace orb::test
