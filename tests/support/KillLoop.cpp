// Kills a child process at random moments of one operation, again and again.
#include "tests/support/KillLoop.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <thread>

#include <gtest/gtest.h>

namespace killloop {

namespace {

using Clock = std::chrono::steady_clock;

// The shorter of the two is taken, so one slow start does not stretch the time over which the
// kills are spread.
constexpr int kFullRuns = 2;

}  // namespace

ChildRun RunChild(const std::vector<std::string>& command, std::optional<std::chrono::microseconds> killAfter,
                  std::chrono::milliseconds silence) {
    ChildRun r;
    // Built before the fork, so the child has only a few system calls to make. The pointers reach
    // into `command`, which must hold at least the program, and execv needs the closing null.
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "pipe";
        return r;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork";
        close(pipeFds[0]);
        close(pipeFds[1]);
        return r;
    }
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffers copied from the
        // parent, which then sees the pipe close without a "ready".
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the child's output.
    close(pipeFds[1]);
    // Kept whole, since one read may bring half a word or both words at once.
    std::string said;
    Clock::time_point start;
    bool ended = false;  // the child closed its output: it is gone
    // Reads what the child says, noting when it starts and ends the operation.
    const auto listen = [&] {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(silence.count())) <= 0) return false;
        char buf[64];
        const ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) {
            ended = true;
            return false;
        }
        said.append(buf, static_cast<size_t>(n));
        if (!r.ready && said.find("ready\n") != std::string::npos) {
            r.ready = true;
            start = Clock::now();
        }
        if (!r.done && said.find("done\n") != std::string::npos) {
            r.done = true;
            r.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        return true;
    };
    while (!r.ready && listen()) {
    }
    if (r.ready && killAfter) {
        std::this_thread::sleep_for(*killAfter);
        // The child has not been waited for yet, so its pid cannot have passed to another process
        // even if it has already ended.
        kill(pid, SIGKILL);
    }
    // A "done" written before the kill is still in the pipe and must count.
    while (listen()) {
    }
    // A child silent for too long would otherwise hold the wait below forever.
    if (!ended) kill(pid, SIGKILL);
    int status = 0;
    // Once the child is reaped it can no longer write, so the caller may read what its folder
    // holds.
    waitpid(pid, &status, 0);
    close(pipeFds[0]);
    return r;
}

int Result::During() const {
    return static_cast<int>(std::count_if(kills.begin(), kills.end(), [](const Run& k) { return !k.child.done; }));
}

int Result::Count(const std::string& outcome) const {
    return static_cast<int>(
        std::count_if(kills.begin(), kills.end(), [&](const Run& k) { return k.outcome == outcome; }));
}

std::string Result::Trace() const {
    return "seed " + std::to_string(seed) + ", operation " + std::to_string(ms) + " ms";
}

Result Loop(const Setup& setup) {
    Result res;
    const auto once = [&](std::optional<double> killAtMs) {
        Run run;
        const std::string folder = setup.freshFolder();
        std::optional<std::chrono::microseconds> delay;
        if (killAtMs) {
            run.killAtMs = *killAtMs;
            delay = std::chrono::microseconds(static_cast<long>(*killAtMs * 1000));
        }
        run.child = RunChild(setup.command(folder), delay, setup.silence);
        run.outcome = setup.outcome(folder);
        std::filesystem::remove_all(folder);
        return run;
    };

    res.ms = 1e9;
    for (int i = 0; i < kFullRuns; ++i) {
        res.full.push_back(once(std::nullopt));
        // Without a timed length there is nothing to spread the kills over.
        if (!res.full.back().child.done) return res;
        res.ms = std::min(res.ms, res.full.back().child.ms);
    }

    res.seed = std::random_device{}();
    std::mt19937 random(res.seed);
    std::uniform_real_distribution<double> within(0, 1);
    for (int i = 0; i < setup.runs; ++i) {
        // With 40 ms, a spread of 1.25 and 20 runs, each slice is 2.5 ms; run 4 with a draw of 0.5
        // is killed at 4.5 slices, 11.25 ms. Slices from 16 on fall after the measured length.
        res.kills.push_back(once(res.ms * setup.spread * (i + within(random)) / setup.runs));
        if (!res.kills.back().child.ready) break;
    }
    return res;
}

}  // namespace killloop
