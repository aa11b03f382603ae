// The import of a 100,000-line CSV file into ten accounts through the import
// page (named categories, the repeat check off), each run on an empty
// database, in lines per second.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "app/Principalform.h"
#include "bench/accounts/BenchWindow.h"
#include "bench/core/BenchFolder.h"
#include "platform/ui/Controls.h"

namespace {

constexpr int kLineas = 100000;

// Runs the statements, separated by semicolons, on a connection of its own that is closed before
// returning, so it holds no lock on the file when the import starts.
void Ejecutar(const std::string& fichero, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(fichero.c_str(), &db);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Writes the file once; each iteration then resets the tables and fills in the page with the clock
// stopped, so only the click that starts the import is timed.
void BM_ImportarCSV_100000_lineas(benchmark::State& state) {
    BenchFolder carpeta;
    VentanaSobre(carpeta);
    const std::string csv = carpeta.Dir() + "/movements.csv";
    {
        // The enclosing block closes the stream, so the whole file is on disk before the import
        // reads it.
        std::ofstream f(csv, std::ios::binary);
        f << "Account,Date,Amount,Name,Category,Notes\r\n";
        // Line i=7 is: Account 7,2021/8/8,-7.07,"Item 7, shop",Cat 7,note 7. The quoted name holds
        // a comma, and every third amount is positive.
        for (int i = 0; i < kLineas; ++i)
            f << "Account " << i % 10 << "," << 2020 + i % 6 << "/" << 1 + i % 12 << "/" << 1 + i % 28 << ","
              << (i % 3 ? "-" : "") << (i % 500) << "." << (i % 100 < 10 ? "0" : "") << i % 100 << ",\"Item "
              << i % 1000 << ", shop\",Cat " << i % 20 << ",note " << i << "\r\n";
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::string sql = "DELETE FROM MOVIMENTS;DELETE FROM CATEGORIES;DELETE FROM FORMA_DE_PAGO;DELETE FROM COMPTES;";
        for (int c = 0; c < 10; ++c) {
            sql += "INSERT INTO COMPTES(_id,nombre) VALUES('A" + std::to_string(c) + "','Account " + std::to_string(c) +
                   "');";
            // Only even categories are inserted. Lines of account c name Cat c and Cat c+10, so
            // those of account 4 find both, while those of account 3 name Cat 3 and Cat 13, which
            // are not there yet.
            for (int k = 0; k < 20; k += 2)
                sql += "INSERT INTO CATEGORIES(_id,nombre_cat,id_cuenta) VALUES('C" + std::to_string(c) + "-" +
                       std::to_string(k) + "','Cat " + std::to_string(k) + "','A" + std::to_string(c) + "');";
        }
        Ejecutar(carpeta.DatabasePath(), sql);
        MainForm->ButtonOpRestaurarImportar->Click();
        MainForm->CBOpcionesImportar->SetItemIndex(0);
        MainForm->CBOpcionesImportarChange(MainForm->CBOpcionesImportar);
        MainForm->CBImportarFormatoFecha->SetItemIndex(0);
        MainForm->EditImportarSelFicheroUbicacion->SetText(csv);
        // Row 2 is the first after the header. Columns count from 1 in the order of that header,
        // so 2 is Date and 6 is Notes.
        MainForm->EditImportarCSVFilaEmpieza->SetText("2");
        MainForm->EditImportarCSVColumnaFecha->SetText("2");
        MainForm->EditImportarCSVColumnaCantidad->SetText("3");
        MainForm->EditImportarCSVColumnaNombre->SetText("4");
        MainForm->EditImportarCSVColumnaCategoria->SetText("5");
        MainForm->EditImportarCSVColumnaNotas->SetText("6");
        state.ResumeTiming();
        MainForm->ButtonImportarEmpieza->Click();
    }
    const std::string memo = MainForm->MemoImportacionResultado->Text();
    // Looks for ": 100000" in the result text, which is that of the last iteration.
    if (memo.find(": " + std::to_string(kLineas)) == std::string::npos) state.SkipWithError(("not every line was stored: " + memo.substr(0, 300)).c_str());
    // kIsRate divides by the elapsed time: two iterations taking 8 s together give 25,000 lines/s.
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(kLineas) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ImportarCSV_100000_lineas)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
