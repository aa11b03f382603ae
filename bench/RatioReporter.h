// The console report of the benchmarks, plus one line per pair of benchmarks
// at the end: how many times slower our routine is than the reference.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Also prints, for every Pico_* case, what a process that only opened
    // the program and visited that page held (goals: under 70 MB after the
    // start, under 150 MB at its peak).
    // ratio = time of ours / time of reference, per iteration; the line gives
    // the wall-clock ratio first (what a user waits), then the CPU one, or
    // for page cases (timed by visit) how many visits each median holds.
    void AddRatio(const std::string& name, const std::string& ours, const std::string& reference);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Wall-clock (or CPU) seconds per iteration of a benchmark that ran;
    // negative when it did not.
    double SecondsPerIteration(const std::string& benchmark, bool cpu = false) const;

private:
    struct Ratio {
        std::string name, ours, reference;
    };
    struct Total {
        double seconds = 0;
        double cpuSeconds = 0;
        double iterations = 0;
        double visits = 0;  // page cases: the median of this many visits
        double peakMB = 0;  // page cases: the process's peak memory during the visits
        double startMB = 0;  // a page's own process (Pico_*): its peak once started
    };
    std::vector<Ratio> ratios_;
    std::map<std::string, Total> totals_;
};
