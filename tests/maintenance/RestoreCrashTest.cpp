// A restore in a process killed at random moments: after every kill the
// database passes the integrity check and is either the old one or the
// restored one, never a mix.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "maintenance/MainFormBackups.h"
#include "tests/support/TestApp.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class File {
public:
    explicit File(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~File() { sqlite3_close(db_); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << (error ? error : "") << "\n" << sql;
        sqlite3_free(error);
    }
    std::string Text(const std::string& sql) {
        std::string out = "<none>";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            out = std::string("<error: ") + sqlite3_errmsg(db_) + ">";
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

void Fill(File& f, const std::string& prefijo, int n) {
    f.Exec("BEGIN");
    f.Exec("DELETE FROM MOVIMENTS");
    f.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" + std::to_string(n) +
           ") INSERT INTO MOVIMENTS(_id,id_cuenta,mov_nombre,mov_cantidad,mov_categoria,mov_fecha,mov_notas) "
           "SELECT '" + prefijo + "'||i,'A1','" + prefijo + " movement '||i,i,'C1','2026-03-01',"
           "hex(randomblob(40)) FROM n");
    f.Exec("COMMIT");
}

struct ChildRun {
    bool listo = false;
    bool hecho = false;
    double ms = 0;
};

ChildRun RunChild(const std::string& carpeta, const std::string& copia, std::optional<std::chrono::microseconds> delay) {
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
        execl(RESTORE_CHILD, RESTORE_CHILD, carpeta.c_str(), copia.c_str(), static_cast<char*>(nullptr));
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
    while (!r.listo && leer(20000)) {
    }
    if (r.listo && delay) {
        std::this_thread::sleep_for(*delay);
        kill(pid, SIGKILL);
    }
    while (leer(20000)) {
    }
    int estado = 0;
    waitpid(pid, &estado, 0);
    close(tubo[0]);
    return r;
}

}  // namespace

TEST(RestoreCrash, AKilledRestoreLeavesTheOldDatabaseOrTheRestoredOne) {
    TestApp app;
    {
        MainFormBackups form;
        ASSERT_TRUE(form.AbrirBaseDatos(form.LiteScript1, form.LiteQuery1));
    }
    constexpr int kViejos = 40000, kNuevos = 60000;
    const std::string copia = app.Path("restore.bck");
    {
        File f(app.DatabasePath());
        f.Exec("INSERT INTO COMPTES(_id,nombre) VALUES('A1','Casa')");
        Fill(f, "NEW", kNuevos);
        f.Exec("VACUUM INTO '" + copia + "'");
        Fill(f, "OLD", kViejos);
        f.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    int n = 0;
    const auto carpetaNueva = [&] {
        const std::string carpeta = app.Path("run" + std::to_string(n++));
        fs::create_directories(carpeta + "/data");
        fs::create_directories(carpeta + "/Logs");
        fs::copy_file(app.DatabasePath(), carpeta + "/data/Tallyro.db");
        return carpeta;
    };
    const auto resultado = [&](const std::string& carpeta) -> std::string {
        File f(carpeta + "/data/Tallyro.db");
        const std::string integridad = f.Text("PRAGMA integrity_check");
        if (integridad != "ok") return "integrity: " + integridad;
        const std::string viejos = f.Text("SELECT COUNT(*) FROM MOVIMENTS WHERE _id LIKE 'OLD%'");
        const std::string nuevos = f.Text("SELECT COUNT(*) FROM MOVIMENTS WHERE _id LIKE 'NEW%'");
        if (viejos == std::to_string(kViejos) && nuevos == "0") return "old";
        if (viejos == "0" && nuevos == std::to_string(kNuevos)) return "restored";
        return "mix: " + viejos + " old, " + nuevos + " new";
    };

    double duracion = 1e9;
    for (int i = 0; i < 2; ++i) {
        const std::string carpeta = carpetaNueva();
        const ChildRun r = RunChild(carpeta, copia, std::nullopt);
        ASSERT_TRUE(r.hecho);
        EXPECT_EQ(resultado(carpeta), "restored");
        duracion = std::min(duracion, r.ms);
        fs::remove_all(carpeta);
    }

    constexpr int kRuns = 20;
    const unsigned semilla = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(semilla) + ", restore " + std::to_string(duracion) + " ms");
    std::mt19937 azar(semilla);
    std::uniform_real_distribution<double> dentro(0, 1);
    int enMedio = 0, viejas = 0, restauradas = 0;
    for (int i = 0; i < kRuns; ++i) {
        const double ms = duracion * 1.1 * (i + dentro(azar)) / kRuns;
        const std::string carpeta = carpetaNueva();
        const ChildRun r = RunChild(carpeta, copia, std::chrono::microseconds(static_cast<long>(ms * 1000)));
        ASSERT_TRUE(r.listo);
        const std::string queda = resultado(carpeta);
        EXPECT_TRUE(queda == "old" || queda == "restored") << "kill at " << ms << " ms: " << queda;
        if (!r.hecho) ++enMedio;
        if (queda == "old") ++viejas;
        if (queda == "restored") ++restauradas;
        fs::remove_all(carpeta);
    }
    std::printf("%d kills over a %.0f ms restore: %d during it; %d left the old database, %d the restored one\n",
                kRuns, duracion, enMedio, viejas, restauradas);
    EXPECT_GE(enMedio, kRuns / 4);
    EXPECT_GE(viejas, 1);
}
