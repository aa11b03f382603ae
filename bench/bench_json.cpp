// The JSON reader on an answer at the table's limit (5000 pairs, about 1 MiB)
// against a plain scan of the same bytes, and the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "core/Json.h"

namespace {

// 500 objects of 10 pairs, each value about 200 characters of ordinary text.
const std::string& Respuesta() {
    static const std::string texto = [] {
        std::string out = "[";
        for (int o = 0; o < 500; ++o) {
            out += o ? ",{" : "{";
            for (int k = 0; k < 10; ++k) {
                if (k) out += ",";
                std::string valor = "row " + std::to_string(o) + " column " + std::to_string(k) + ": ";
                while (valor.size() < 200) valor += "Compra semanal, 12.50 EUR; ";
                valor.resize(200);
                out += "\"col_" + std::to_string(k) + "\":\"" + valor + "\"";
            }
            out += "}";
        }
        return out + "]";
    }();
    return texto;
}

void BM_LeerJson(benchmark::State& state) {
    const std::string& texto = Respuesta();
    auto tabla = std::make_unique<TablaJson>();
    for (auto _ : state) {
        const int objetos = LeerJson("SIMPLE", texto, *tabla);
        benchmark::DoNotOptimize(objetos);
        if (objetos != 500) state.SkipWithError("the answer was not read whole");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texto.size()));
}
BENCHMARK(BM_LeerJson)->Unit(benchmark::kMicrosecond);

// Looks at every byte once, as any reader must: counts the structural ones.
void BM_PlainScan(benchmark::State& state) {
    const std::string& texto = Respuesta();
    for (auto _ : state) {
        size_t estructurales = 0;
        for (const char c : texto)
            estructurales += c == '"' || c == ',' || c == ':' || c == '{' || c == '}';
        benchmark::DoNotOptimize(estructurales);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texto.size()));
}
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMicrosecond);

// The console report, then how many plain scans one read costs.
class ReporteConCociente : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                tiempos_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto leer = tiempos_.find("BM_LeerJson");
        const auto escanear = tiempos_.find("BM_PlainScan");
        if (leer != tiempos_.end() && escanear != tiempos_.end() && escanear->second > 0)
            std::printf("LeerJson / plain scan of %zu bytes: %.1f\n", Respuesta().size(),
                        leer->second / escanear->second);
    }

private:
    std::map<std::string, double> tiempos_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ReporteConCociente reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    return 0;
}
