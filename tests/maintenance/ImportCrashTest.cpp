// Importing 20,000 lines in a process killed at random moments of the
// import: after every kill the file passes the integrity check and holds
// the whole import or none of it.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "core/MainFormCore.h"
#include "tests/support/TestApp.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLineas = 20000;

std::string Texto(const std::string& fichero, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out = "<none>";
    if (sqlite3_open(fichero.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

struct ChildRun {
    bool listo = false;
    bool hecho = false;
    double ms = 0;
};

ChildRun RunChild(const std::string& carpeta, const std::string& csv, std::optional<std::chrono::microseconds> delay) {
    ChildRun r;
    int tubo[2];
    if (pipe(tubo) != 0) {
        ADD_FAILURE() << "pipe";
        return r;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(tubo[1], STDOUT_FILENO);
        close(tubo[0]);
        close(tubo[1]);
        execl(IMPORT_CHILD, IMPORT_CHILD, carpeta.c_str(), csv.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(tubo[1]);
    std::string salida;
    Clock::time_point inicio;
    const auto leer = [&](int espera) {
        pollfd p{tubo[0], POLLIN, 0};
        if (poll(&p, 1, espera) <= 0) return false;
        char buf[64];
        const ssize_t n = read(tubo[0], buf, sizeof buf);
        if (n <= 0) return false;
        salida.append(buf, static_cast<size_t>(n));
        if (!r.listo && salida.find("ready\n") != std::string::npos) {
            r.listo = true;
            inicio = Clock::now();
        }
        if (!r.hecho && salida.find("done\n") != std::string::npos) {
            r.hecho = true;
            r.ms = std::chrono::duration<double, std::milli>(Clock::now() - inicio).count();
        }
        return true;
    };
    while (!r.listo && leer(30000)) {
    }
    if (r.listo && delay) {
        std::this_thread::sleep_for(*delay);
        kill(pid, SIGKILL);
    }
    while (leer(30000)) {
    }
    int estado = 0;
    waitpid(pid, &estado, 0);
    close(tubo[0]);
    return r;
}

}  // namespace

TEST(ImportCrash, AKilledImportLeavesAllOrNoneOfIt) {
    TestApp app;
    {
        MainFormCore core;
        core.DirAplicacion = app.Dir();
        ASSERT_TRUE(core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1));
    }
    ExecOnFile(app.DatabasePath(),
               "INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str) VALUES('L1','WIN_LLENGUATGE','ingles');"
               "INSERT INTO COMPTES(_id,nombre) VALUES('A','Cash');PRAGMA wal_checkpoint(TRUNCATE)");
    const std::string csv = app.Path("movements.csv");
    {
        std::ofstream f(csv, std::ios::binary);
        for (int i = 0; i < kLineas; ++i)
            f << "Cash," << 2020 + i % 6 << "/" << 1 + i % 12 << "/" << 1 + i % 28 << ",-" << i % 300 << ".25,Item "
              << i << "\n";
    }
    int n = 0;
    const auto carpetaNueva = [&] {
        const std::string carpeta = app.Path("run" + std::to_string(n++));
        fs::create_directories(carpeta + "/data/Lang");
        fs::create_directories(carpeta + "/Logs");
        fs::copy_file(app.DatabasePath(), carpeta + "/data/Tallyro.db");
        for (const char* lang : {"ingles.xml", "espanol.xml"})
            fs::copy_file(std::string(TALLYRO_SOURCE_DIR) + "/resources/lang/" + lang,
                          carpeta + "/data/Lang/" + lang);
        return carpeta;
    };
    const auto resultado = [&](const std::string& carpeta) -> std::string {
        const std::string fichero = carpeta + "/data/Tallyro.db";
        const std::string integridad = Texto(fichero, "PRAGMA integrity_check");
        if (integridad != "ok") return "integrity: " + integridad;
        const std::string movimientos = Texto(fichero, "SELECT COUNT(*) FROM MOVIMENTS");
        const std::string categorias = Texto(fichero, "SELECT COUNT(*) FROM CATEGORIES");
        if (movimientos == std::to_string(kLineas) && categorias == "1") return "all";
        if (movimientos == "0" && categorias == "0") return "none";
        return "partial: " + movimientos + " movements, " + categorias + " categories";
    };

    double duracion = 1e9;
    for (int i = 0; i < 2; ++i) {
        const std::string carpeta = carpetaNueva();
        const ChildRun r = RunChild(carpeta, csv, std::nullopt);
        ASSERT_TRUE(r.hecho);
        EXPECT_EQ(resultado(carpeta), "all");
        duracion = std::min(duracion, r.ms);
        fs::remove_all(carpeta);
    }

    constexpr int kRuns = 20;
    const unsigned semilla = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(semilla) + ", import " + std::to_string(duracion) + " ms");
    std::mt19937 azar(semilla);
    std::uniform_real_distribution<double> dentro(0, 1);
    int enMedio = 0, todas = 0, ninguna = 0;
    for (int i = 0; i < kRuns; ++i) {
        const double ms = duracion * 1.25 * (i + dentro(azar)) / kRuns;
        const std::string carpeta = carpetaNueva();
        const ChildRun r = RunChild(carpeta, csv, std::chrono::microseconds(static_cast<long>(ms * 1000)));
        ASSERT_TRUE(r.listo);
        const std::string queda = resultado(carpeta);
        EXPECT_TRUE(queda == "all" || queda == "none") << "kill at " << ms << " ms: " << queda;
        if (!r.hecho) ++enMedio;
        if (queda == "all") ++todas;
        if (queda == "none") ++ninguna;
        fs::remove_all(carpeta);
    }
    std::printf("%d kills over a %.0f ms import: %d during it; %d left all of it, %d none\n", kRuns, duracion, enMedio,
                todas, ninguna);
    EXPECT_GE(enMedio, kRuns / 4);
    EXPECT_GE(ninguna, 1);
}
