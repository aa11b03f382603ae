// The body of main() of the benchmarks that run on the real window: the
// offscreen application object around the benchmarks, the window taken down
// before it goes.
#pragma once

class RatioReporter;

// Runs the benchmarks the command line names, reporting through `reporter`
// (its ratios already added); returns main()'s exit code.
int EjecutarBenchmarksVentana(int argc, char** argv, RatioReporter& reporter);
