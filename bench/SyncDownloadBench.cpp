// bench_sync_download: the first download of a 200,000-movement account from
// the stand-in web service on 127.0.0.1 into an empty device, through the
// synchronisation's step 2 as the job runs it: total time, rows per second
// (target: 2,000 or more) and the requests it took.
#include <cstdlib>
#include <memory>
#include <string>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include "app/Principalform.h"
#include "bench/accounts/BenchWindow.h"
#include "bench/core/BenchFolder.h"
#include "core/md5.h"
#include "online/Thread_general.h"
#include "platform/db/LiteConnection.h"
#include "platform/db/LiteQuery.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "tests/support/WebServicePeer.h"

namespace {

constexpr int kMovimientos = 200000;
// Must divide kMovimientos exactly, because the inner loop always makes a full batch. Here that
// gives 10 calls; a batch of 30000 would give 7 calls and 210000 rows.
constexpr int kPorLlamada = 20000;

std::string Json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString(); }

// Only the call to PasoDescarga is timed. Seeding the service, opening the window, counting the
// rows and closing the window happen with the clock paused.
void PasoDescarga_200000_movimientos(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        WebServicePeer peer;
        const std::string user = "bench@example.com";
        const std::string md5 = CalcularMD5("secret");
        peer.Control("add_user", Json({{"user", QString::fromStdString(user)}, {"password", "secret"}}));
        for (int desde = 0; desde < kMovimientos; desde += kPorLlamada) {
            QJsonArray filas;
            // Values derive from i, so every run downloads the same data and each _id is unique.
            // For i = 1234 the row is M0001234, "item 257", amount "234,25" and category C34.
            for (int i = desde; i < desde + kPorLlamada; ++i)
                filas.append(QJsonObject{{"_id", QString("M%1").arg(i, 7, 10, QChar('0'))},
                                         {"id_cuenta", "ACC1"},
                                         {"mov_nombre", "item " + QString::number(i % 977)},
                                         {"mov_cantidad", QString::number(i % 1000) + ",25"},
                                         {"mov_categoria", "C" + QString::number(i % 40)},
                                         {"mov_id_forma_pago", "P1"},
                                         {"mov_fecha", "2025-01-01"},
                                         {"mov_fecha_creacion", "2025-01-01 10:00:00"},
                                         {"mov_notas", ""},
                                         {"mov_tipo_mov", "0"}});
            peer.Control("put_rows", Json({{"user", QString::fromStdString(user)},
                                           {"account", "ACC1"},
                                           {"table", "MOVIMENTS"},
                                           {"rows", filas}}));
        }
        // A new folder for each iteration keeps the device empty. The installation is copied in
        // before VentanaSobre opens the program on it, and MainForm is needed just below for the
        // database path.
        BenchFolder carpeta;
        peer.CopyInstallationTo(carpeta.Dir());
        VentanaSobre(carpeta);
        platform::TLiteConnection conexion;
        platform::TLiteQuery consulta;
        platform::TIdHTTP http;
        conexion.SetDatabase(MainForm->RutaBaseDatos());
        conexion.Connect();
        consulta.Connection = &conexion;
        {
            // The worker borrows the connection, query and HTTP client, which live on this stack.
            // The inner block ends its life before theirs, and the pointers are cleared first so
            // that its destructor cannot reach them.
            Thread_general trabajador("", true);
            trabajador.LiteConnectionThread = &conexion;
            trabajador.LiteQueryThread = &consulta;
            trabajador.IdHTTPThread = &http;
            // Empties the log so that requests made during the preparation do not enter the counts
            // below.
            peer.ClearLog();
            state.ResumeTiming();
            const std::string resultado = trabajador.PasoDescarga(user, md5, "TODOS", "ACC1");
            state.PauseTiming();
            trabajador.LiteQueryThread = nullptr;
            trabajador.LiteConnectionThread = nullptr;
            trabajador.IdHTTPThread = nullptr;
            // SkipWithError marks the run as failed but does not leave the loop body, so the
            // window is still closed below.
            if (resultado != "COMPLETA") state.SkipWithError(("download ended with '" + resultado + "'").c_str());
        }
        // The rows are counted in the device's database, so the figure shows what was stored
        // rather than what was sent.
        consulta.SQL.Clear();
        consulta.SQL.Add("SELECT COUNT(*) FROM MOVIMENTS");
        consulta.Open();
        const int filas = consulta.Fields(0).AsInteger();
        consulta.Close();
        const auto pedidas = peer.Log();
        int descargas = 0;
        // The comparison adds 1 for each request to this path and 0 for any other, which separates
        // data pages from the total number of requests.
        for (const auto& r : pedidas) descargas += r.path == "/Tallyro_Segur/Sincronitza/Select_totes_taules.php";
        state.counters["rows"] = filas;
        // kIsRate divides by the measured time, here wall-clock time because of UseRealTime:
        // 200000 rows in 80 s would show as 2500 per second.
        state.counters["rows/s"] = benchmark::Counter(filas, benchmark::Counter::kIsRate);
        state.counters["requests"] = static_cast<double>(pedidas.size());
        state.counters["pages"] = descargas;
        CerrarVentana();
        // The library stops the clock itself when the loop ends, so it has to be running again by
        // then.
        state.ResumeTiming();
    }
}
// Real time is used because a download mostly waits for replies, which CPU time would leave out.
BENCHMARK(PasoDescarga_200000_movimientos)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The 0 keeps a platform already set in the environment. Qt reads the variable when the
    // application object is made, so this must come before it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Initialize removes the library's own flags from argv; whatever is left counts as
    // unrecognized and ends the program with 1 before a window system is started.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Must exist before the benchmarks run and outlive them, since they create the main window and
    // Qt widgets need an application object.
    platform::TApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
