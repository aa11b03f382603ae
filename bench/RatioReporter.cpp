/*
 * Sums the times and counters of every benchmark as its runs are reported, then prints one
 * comparison line per registered pair and one memory line per Pico_ case. ReportRuns fills
 * totals_, and Finalize reads only those sums once the console report has ended. Pairs and totals
 * meet by name alone, so a name given to AddRatio must equal the benchmark's function name, or its
 * line says "not measured".
 */
#include "bench/RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

void RatioReporter::AddRatio(const std::string& name, const std::string& ours, const std::string& reference) {
    ratios_.push_back({name, ours, reference});
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const auto& run : runs) {
        // Aggregate rows, such as the mean of several repetitions, would count the same time
        // twice, and failed runs have no usable time.
        if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
        // The function name leaves out arguments and suffixes such as the iteration count, so
        // variants of one benchmark share a total.
        auto& total = totals_[run.run_name.function_name];
        // These are times for all iterations of a run, not for one. Two runs of 3 s and 5 s with
        // 100 iterations each give 8 / 200 = 0.04 s per iteration.
        total.seconds += run.real_accumulated_time;
        total.cpuSeconds += run.cpu_accumulated_time;
        total.iterations += static_cast<double>(run.iterations);
        if (const auto v = run.counters.find("visits"); v != run.counters.end()) total.visits += v->second.value;
        if (const auto m = run.counters.find("peak_MB"); m != run.counters.end())
            total.peakMB = std::max(total.peakMB, m->second.value);
        if (const auto m = run.counters.find("start_MB"); m != run.counters.end())
            total.startMB = std::max(total.startMB, m->second.value);
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::SecondsPerIteration(const std::string& benchmark, bool cpu) const {
    const auto it = totals_.find(benchmark);
    // The -1 fails the "> 0" tests in Finalize, which leads to the "not measured" line.
    if (it == totals_.end() || it->second.iterations <= 0) return -1;
    return (cpu ? it->second.cpuSeconds : it->second.seconds) / it->second.iterations;
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    auto& out = GetOutputStream();
    out << "\n";
    for (const auto& r : ratios_) {
        const double ours = SecondsPerIteration(r.ours);
        const double reference = SecondsPerIteration(r.reference);
        const double oursCpu = SecondsPerIteration(r.ours, true);
        const double referenceCpu = SecondsPerIteration(r.reference, true);
        char line[512];
        // The count() check comes first because at() throws for a benchmark that never ran.
        const double visitas = totals_.count(r.ours) ? totals_.at(r.ours).visits : 0;
        const double visitasRef = totals_.count(r.reference) ? totals_.at(r.reference).visits : 0;
        const double pico = totals_.count(r.ours) ? totals_.at(r.ours).peakMB : 0;
        // Page cases report a manual time, the median visit, while their CPU time also covers the
        // untimed preparation, so no CPU ratio is printed for them. Medians of 12 ms and 4 ms
        // print as 3.00.
        if (ours > 0 && reference > 0 && visitas > 0)
            std::snprintf(line, sizeof line,
                          "ratio %s: %.2f  (medians of %.0f and %.0f visits; %s %.3f ms, peak %.0f MB / %s %.3f ms)\n",
                          r.name.c_str(), ours / reference, visitas, visitasRef, r.ours.c_str(), ours * 1e3, pico,
                          r.reference.c_str(), reference * 1e3);
        else if (ours > 0 && reference > 0 && referenceCpu > 0)
            std::snprintf(line, sizeof line, "ratio %s: %.2f  (cpu %.2f; %s %.3f ms / %s %.3f ms)\n", r.name.c_str(),
                          ours / reference, oursCpu / referenceCpu, r.ours.c_str(), ours * 1e3,
                          r.reference.c_str(), reference * 1e3);
        else
            std::snprintf(line, sizeof line, "ratio %s: not measured\n", r.name.c_str());
        out << line;
    }
    for (const auto& [name, total] : totals_) {
        // rfind with position 0 matches only at the start of the name; the + 5 below then drops
        // the "Pico_" prefix.
        if (name.rfind("Pico_", 0) != 0) continue;
        char line[512];
        std::snprintf(line, sizeof line, "memory %s (a fresh process, the program opened, the page visited): "
                      "%.0f MB after the start, peak %.0f MB\n", name.c_str() + 5, total.startMB, total.peakMB);
        out << line;
    }
    out.flush();
}
