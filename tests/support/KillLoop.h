// Kills a child process at random moments of one operation, again and again,
// to show that whatever the moment the files it left behind are sound. The
// child says "ready" on its standard output just before the operation and
// "done" once it has returned; each run works in a fresh folder of its own.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace killloop {

// What one child run said before it ended or was killed.
struct ChildRun {
    bool ready = false;  // the operation had started
    bool done = false;   // the operation had returned
    double ms = 0;       // from "ready" to "done", when it returned
};

// Starts `command` (program first) with its standard output on a pipe; kills
// it with SIGKILL `killAfter` after it says "ready", or lets it end when no
// delay is given. A child that stays silent for `silence` is killed too.
ChildRun RunChild(const std::vector<std::string>& command, std::optional<std::chrono::microseconds> killAfter,
                  std::chrono::milliseconds silence);

struct Setup {
    // A fresh folder for one run, holding the files the child works on.
    std::function<std::string()> freshFolder;
    // The child's command line for a folder.
    std::function<std::vector<std::string>(const std::string& folder)> command;
    // What the folder holds after a run, in the test's own words; read
    // before the folder is removed.
    std::function<std::string(const std::string& folder)> outcome;
    int runs = 20;
    // Kills are spread over this many times the operation's length, each at
    // a random moment of its own slice, so a few land just after it.
    double spread = 1.25;
    std::chrono::milliseconds silence{30000};
};

struct Run {
    double killAtMs = -1;  // after "ready"; negative for a run left to end
    ChildRun child;
    std::string outcome;
};

struct Result {
    unsigned seed = 0;
    double ms = 0;                  // the operation's length: the shorter of the full runs
    std::vector<Run> full;          // runs left to end, to time the operation
    std::vector<Run> kills;         // ends early at a run that never said "ready"
    int During() const;             // kills that landed before "done"
    int Count(const std::string& outcome) const;  // kills that left this outcome
    std::string Trace() const;      // seed and length, to replay a failure
};

// Two runs left to end time the operation, then `runs` killed ones. Stops
// after a full run that did not end or a killed one that never started.
Result Loop(const Setup& setup);

}  // namespace killloop
