// bench_planning: the budgets summary of ten budgets on the real window
// against plain statements of the same sums, first and repeat visits; the
// ratios at the end. Target: at most 3 times the raw statements.
#include "bench/RatioReporter.h"
#include "bench/accounts/WindowBenchMain.h"

void RegistrarPresupuestos(RatioReporter& reporter);

int main(int argc, char** argv) {
    RatioReporter reporter;
    RegistrarPresupuestos(reporter);
    return EjecutarBenchmarksVentana(argc, argv, reporter);
}
