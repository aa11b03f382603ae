// bench_sync_convergence: the two-device convergence run over 20 seeds, 200
// random changes each, against the stand-in web service on 127.0.0.1: every
// seed must end with both devices equal to the service; prints the time of
// each seed and of the whole run. A failing seed prints itself and the first
// differing row.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "tests/online/ConvergenceRun.h"

TEST(SyncConvergenceBench, TwentySeedsOfTwoHundredChanges) {
    const auto inicio = std::chrono::steady_clock::now();
    for (unsigned semilla = 101; semilla <= 120; ++semilla) {
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(Converger(semilla, 200), "");
        const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
        std::printf("seed %u: %.1f s\n", semilla, s.count());
    }
    const std::chrono::duration<double> total = std::chrono::steady_clock::now() - inicio;
    std::printf("convergence of 20 seeds: %.1f s\n", total.count());
}
