// The JSON reader on an answer at the table's limit (5000 pairs, about 1 MiB)
// against a plain scan of the same bytes, and the ratio of the two.
#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"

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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporte;
    reporte.AddRatio("json (LeerJson / plain scan, " + std::to_string(Respuesta().size()) + " bytes)", "BM_LeerJson",
                     "BM_PlainScan");
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    return 0;
}
