#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace orb::test {

// The game's own binary, started as a child process with its stdout and stderr read through pipes, so a
// test can watch its log, stop it when it likes (SIGKILL included) and read what it printed.
class GameProcess {
  public:
    using Clock = std::chrono::steady_clock;

    // What a finished (or killed) run left behind.
    struct Outcome {
        bool exited = false;
        int status = -1;
        bool killed = false;
        std::string out;
        std::string err;
    };

    // workingDir: where the game runs (empty: here).
    explicit GameProcess(const std::vector<std::string>& args, const std::string& workingDir = {}) {
        int out[2];
        int err[2];
        if (pipe(out) != 0 || pipe(err) != 0) {
            std::abort();
        }
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            close(out[0]);
            close(err[0]);
            close(out[1]);
            close(err[1]);
            if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) {
                _exit(126);
            }
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(ORBSMASH_GAME_BINARY));
            for (const std::string& arg : args) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            argv.push_back(nullptr);
            execv(ORBSMASH_GAME_BINARY, argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        _out = out[0];
        _err = err[0];
    }
    ~GameProcess() {
        if (_pid > 0 && !_reaped) {
            kill(_pid, SIGKILL);
            Finish();
        }
        CloseFd(_out);
        CloseFd(_err);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads what the game prints until stop (given everything it wrote to stderr so far) says so, the game
    // ends, or the deadline passes; returns whether stop asked.
    bool WatchUntil(Clock::time_point deadline, const std::function<bool(const std::string& err)>& stop) {
        while (_out >= 0 || _err >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd fds[2] = {{_out, POLLIN, 0}, {_err, POLLIN, 0}};
            if (poll(fds, 2, static_cast<int>(left.count())) <= 0) {
                continue;
            }
            const bool errMoved = Drain(fds[1], _err, _outcome.err);
            Drain(fds[0], _out, _outcome.out);
            if (errMoved && stop(_outcome.err)) {
                return true;
            }
        }
        return false;
    }

    void Signal(int number) { kill(_pid, number); }

    // SIGKILL at once: no handler runs and nothing more is written.
    Outcome Kill() {
        kill(_pid, SIGKILL);
        return Finish();
    }
    // Waits for the end of the run (killing it after the deadline) and reads the rest of its output.
    Outcome Wait(Clock::time_point deadline) {
        WatchUntil(deadline, [](const std::string&) { return false; });
        if (_out >= 0 || _err >= 0) {
            kill(_pid, SIGKILL);
        }
        return Finish();
    }

  private:
    static void CloseFd(int& fd) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
    static bool Drain(const pollfd& polled, int& fd, std::string& into) {
        if (fd < 0 || (polled.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            return false;
        }
        char buffer[8192];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            CloseFd(fd);
            return false;
        }
        into.append(buffer, static_cast<size_t>(got));
        return true;
    }
    Outcome Finish() {
        // A killed child's pipes close with it; what it wrote before is still to be read.
        if (!_reaped) {
            int status = 0;
            if (_out >= 0 || _err >= 0) {
                WatchUntil(Clock::now() + std::chrono::seconds(30), [](const std::string&) { return false; });
            }
            if (waitpid(_pid, &status, 0) == _pid) {
                _outcome.exited = WIFEXITED(status);
                _outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                _outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            }
            _reaped = true;
        }
        return _outcome;
    }

    pid_t _pid = -1;
    int _out = -1;
    int _err = -1;
    bool _reaped = false;
    Outcome _outcome;
};

}  // namespace orb::test
