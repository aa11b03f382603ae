// bench_sync_convergence: the two-device convergence run over 20 seeds, 200
// random changes each, against the stand-in web service on 127.0.0.1, once
// without and once with attachments among the changes. Names and notes of
// the changes include quotes at their ends and line breaks, which must come
// back as typed on the other device. Every seed must end
// with both devices equal to the service; a seed that does not prints its
// first differing row. Prints the time of each seed and of the whole run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "tests/online/ConvergenceRun.h"

namespace {

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

}  // namespace

TEST(SyncConvergenceBench, TwentySeedsOfTwoHundredChanges) {
    for (const bool adjuntos : {false, true}) {
        const auto inicio = std::chrono::steady_clock::now();
        int distintas = 0;
        for (unsigned semilla = 101; semilla <= 120; ++semilla) {
            const auto t0 = std::chrono::steady_clock::now();
            const std::string fallo = Converger(semilla, 200, adjuntos);
            EXPECT_EQ(fallo, "");
            if (!fallo.empty()) ++distintas;
            std::printf("%s seed %u: %.1f s %s\n", adjuntos ? "with attachments" : "without attachments", semilla,
                        Segundos(t0), fallo.empty() ? "equal" : fallo.c_str());
        }
        std::printf("convergence of 20 seeds %s: %.1f s, %d ended apart\n",
                    adjuntos ? "with attachments" : "without attachments", Segundos(inicio), distintas);
    }
}
