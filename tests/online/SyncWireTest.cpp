// What one row of each kind of column looks like on the wire under a point
// and a comma locale, and that the service's copy reads back equal; the
// duration and the last-change date of step 4; the "only new" skip.
#include <gtest/gtest.h>

#include <map>

#include "core/QueryHelpers.h"
#include "core/md5.h"
#include "online/Thread_general.h"
#include "platform/db/LiteConnection.h"
#include "platform/db/LiteQuery.h"
#include "platform/net/HttpClient.h"
#include "tests/online/SyncFixture.h"

namespace {

const std::string kTrabajo = "SINCRONIZAR;" + kCuenta + ";TODOS";

// Empty fields are kept: "a,,b" gives three parts, and an empty text gives one empty part. Names
// and types can therefore be matched by position.
std::vector<std::string> Partir(const std::string& s) {
    std::vector<std::string> out;
    size_t p = 0;
    for (size_t q; (q = s.find(',', p)) != std::string::npos; p = q + 1) out.push_back(s.substr(p, q - p));
    out.push_back(s.substr(p));
    return out;
}

// The row object of `id` in the uploads, as key -> value, with its column types.
std::map<std::string, std::string> Objeto(const std::vector<PeerRequest>& envios, const std::string& id) {
    // Row objects are counted from 1, and the text "<no object>" marks the end of a request. The
    // first object with the id wins whatever its table, so ids in a test must differ across
    // tables.
    for (const auto& e : envios)
        for (int n = 1; ValorDelEnvio(e.jsonText, n, "TAULA") != "<no object>"; ++n) {
            if (ValorDelEnvio(e.jsonText, n, "_id") != id) continue;
            std::map<std::string, std::string> out;
            for (const char* k : {"TAULA", "ACCION", "CANT_COLS", "COLUMNAS_TIPO", "COLUMNAS"})
                out[k] = ValorDelEnvio(e.jsonText, n, k);
            const auto nombres = Partir(out["COLUMNAS"]), tipos = Partir(out["COLUMNAS_TIPO"]);
            for (size_t i = 0; i < nombres.size(); ++i) {
                out[nombres[i]] = ValorDelEnvio(e.jsonText, n, nombres[i]);
                out["type:" + nombres[i]] = i < tipos.size() ? tipos[i] : "<none>";
            }
            return out;
        }
    // With no match the map is empty, and reading a key with [] then gives an empty text.
    return {};
}

// A worker with its own connection and client, for calling its operations alone.
struct Trabajador {
    // Members are destroyed in reverse order, so hilo goes first, while the connection, query and
    // client it points to still exist. Keep hilo last.
    platform::TLiteConnection conexion;
    platform::TLiteQuery consulta;
    platform::TIdHTTP http;
    Thread_general hilo{"", true};
    explicit Trabajador(const std::string& db) {
        conexion.SetDatabase(db);
        conexion.Connect();
        consulta.Connection = &conexion;
        // The worker receives addresses of this object's own members, so a copied Trabajador would
        // still point into the first one.
        hilo.LiteConnectionThread = &conexion;
        hilo.LiteQueryThread = &consulta;
        hilo.IdHTTPThread = &http;
    }
};

}  // namespace

// One row for each case is sent under both locales: a decimal amount, a date with and without
// time, plain text, NULL numbers, and a date kept as text. The wire text is checked first, then
// the service's copy against the local row.
TEST(SyncWire, EveryKindOfColumnUnderBothLocalesAndBackEqual) {
    for (const bool coma : {false, true}) {
        SCOPED_TRACE(coma ? "es_ES" : "en_US");
        SyncShell o;
        if (coma) o.shell.app.UseLocale(platform::LocaleEsES());
        // de_prioridad and lista_prioridad are NULL on purpose, and columns such as
        // de_fecha_expiracion and mov_gasofa_mileage are left out, to show what a missing value
        // becomes for each type.
        o.shell.Exec(
            "INSERT INTO MOVIMENTS(_id,mov_nombre,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,mov_fecha_creacion,"
            "id_cuenta,mov_gasofa_volum,mov_notas,sync_mod) VALUES('MV','Gasoil A',12.5,'C1',0,'2026-03-04',"
            "'2026-03-04 18:30:15','ACC1',1.5,'it''s',0);"
            "INSERT INTO DEUDAS(_id,id_cuenta,de_categoria,de_tipo,de_fecha,de_deutor,de_cantidad,de_prioridad,sync_mod) "
            "VALUES('DE','ACC1','C1',1,'2026-02-01 00:00:00','Luis',1234.75,NULL,0);"
            "INSERT INTO LISTA_COMPRAS(_id,id_cuenta,lista_nombre,lista_prioridad,sync_mod) VALUES('LC','ACC1','Super',NULL,0);"
            "INSERT INTO CAMPOS_AUXILIARES(_id,id_cuenta,aux_tipo,aux_fecha,sync_mod) VALUES('AX','ACC1','T','04/03/2026',0)");
        EXPECT_TRUE(RunJob(kTrabajo));
        const auto envios = o.peer->LogOf(kSubida);
        ASSERT_EQ(envios.size(), 1u);

        auto mv = Objeto(envios, "MV");
        EXPECT_EQ(mv["TAULA"], "MOVIMENTS");
        EXPECT_EQ(mv["ACCION"], "INSERTAR");
        // sync_mod is the device's own mark for rows still to be sent, so it does not travel.
        EXPECT_EQ(mv["COLUMNAS"].find("sync_mod"), std::string::npos);
        EXPECT_EQ(std::to_string(Partir(mv["COLUMNAS"]).size()), mv["CANT_COLS"]);
        struct Esperado {
            const char* columna;
            const char* tipo;
            std::string valor;
        };
        // The locale's decimal sign appears only in INT values: 12.5 goes out as "12,5" under
        // es_ES. mov_gasofa_volum also holds 1.5 but is typed CADENA, so it keeps its point. A day
        // without time gains midnight, and a missing CADENA value is sent as empty text.
        const Esperado filas[] = {
            {"mov_cantidad", "INT", coma ? "12,5" : "12.5"},
            {"mov_tipo_mov", "INT", "0"},
            {"mov_fecha", "FECHA", "2026-03-04 00:00:00"},
            {"mov_fecha_creacion", "FECHA", "2026-03-04 18:30:15"},
            {"mov_nombre", "CADENA", "Gasoil A"},
            {"mov_notas", "CADENA", "it's"},
            {"mov_gasofa_volum", "CADENA", "1.5"},
            {"mov_gasofa_mileage", "CADENA", ""},
        };
        for (const auto& f : filas) {
            EXPECT_EQ(mv[std::string("type:") + f.columna], f.tipo) << f.columna;
            EXPECT_EQ(mv[f.columna], f.valor) << f.columna;
        }
        auto de = Objeto(envios, "DE");
        EXPECT_EQ(de["de_cantidad"], coma ? "1234,75" : "1234.75");
        // A missing date is not sent as empty text but as this fixed moment, day zero of the date
        // type.
        EXPECT_EQ(de["de_fecha_expiracion"], "1899-12-30 00:00:00");
        EXPECT_EQ(de["de_prioridad"], "0");
        EXPECT_EQ(Objeto(envios, "LC")["lista_prioridad"], "0");
        auto ax = Objeto(envios, "AX");
        // The type does not follow from "fecha" in the name: this column is CADENA, so its
        // day-first text goes out unchanged instead of being turned into year-month-day.
        EXPECT_EQ(ax["type:aux_fecha"], "CADENA");
        EXPECT_EQ(ax["aux_fecha"], "04/03/2026");

        // The service's copy, read back as the download writes it, is the local row.
        EXPECT_EQ(DiferenciasConServicio(o.shell.app.DatabasePath(), *o.peer), "");
    }
}

TEST(SyncWire, TheDurationInSecondsWithAPointInEveryLocale) {
    struct Case {
        std::uint32_t ms;
        const char* sent;
    };
    // Milliseconds divided by 1000 with no padding: 61 gives "0.061" and 2000 gives "2", not
    // "2.000".
    const Case cases[] = {{1500, "1.5"}, {2000, "2"}, {61, "0.061"}, {0, "0"}};
    for (const bool coma : {false, true}) {
        SyncShell o;
        if (coma) o.shell.app.UseLocale(platform::LocaleEsES());
        o.shell.Exec("INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_fecha,id_cuenta) VALUES('M','1','C','2026-01-01','ACC1')");
        ASSERT_TRUE(RunJob(kTrabajo));  // the service now knows the account
        // The job has already sent a duration of its own in step 4; without clearing it, the log
        // would hold five entries.
        o.peer->ClearLog();
        Trabajador t(o.shell.app.DatabasePath());
        // The calls go out one after another, so entry i of the log belongs to cases[i].
        for (const Case& c : cases) t.hilo.NotificarTiempoSync(kCuenta, kUsuario, CalcularMD5("clave"), c.ms);
        const auto log = o.peer->LogOf(kTiempoSync);
        ASSERT_EQ(log.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(log[i].Field("tiempo"), cases[i].sent);
            EXPECT_EQ(log[i].Field("version_programa"), "1.15");
            EXPECT_EQ(log[i].Field("programa"), "WINDOWS");
        }
        EXPECT_EQ(o.Count("SELECT COUNT(*) FROM ERRORES"), "0");
    }
}

TEST(SyncWire, TheLaterDateGoesToTheServiceAndOnlyNewSkipsAnEqualDate) {
    SyncShell o;
    o.shell.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_fecha_hora) VALUES('U','ULT_INSERCION','POR_HACER','2026-03-01 10:00:00');"
                 "INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_fecha,id_cuenta) VALUES('M','1','C','2026-01-01','ACC1')");
    ASSERT_TRUE(RunJob("SINCRONIZAR;" + kCuenta + ";SOLO_NUEVOS"));
    // No service date yet: the local one is compared with the current UTC time.
    ASSERT_EQ(o.peer->LogOf(kUltimoCambio).size(), 1u);
    // The local change is from 2026-03-01 10:00:00 and the pinned clock reads 2026-03-07 08:05:03,
    // so the later of the two, the clock's, is sent.
    EXPECT_EQ(o.peer->LogOf(kUltimoCambio)[0].Field("fecha_a_insertar"), "2026-03-07 08:05:03");
    EXPECT_EQ(o.Count("SELECT op_fecha_hora FROM OPCIONS WHERE op_tipus='ULT_CAMBIO_BD' AND id_cuenta='ACC1'"),
              "2026-03-07 08:05:03");

    // The service keeps its later date, so the texts differ and the account is synchronised again.
    o.peer->ClearLog();
    ASSERT_TRUE(RunJob("SINCRONIZAR;" + kCuenta + ";SOLO_NUEVOS"));
    ASSERT_EQ(o.peer->LogOf(kUltimoCambio).size(), 1u);
    // ULT_INSERCION still says 2026-03-01, yet the later date is sent again, so a synchronisation
    // does not move the service's date back.
    EXPECT_EQ(o.peer->LogOf(kUltimoCambio)[0].Field("fecha_a_insertar"), "2026-03-07 08:05:03");

    // Equal texts: the login alone, "ULT_SYNC" stored, the status ends on the account.
    o.shell.Exec("UPDATE OPCIONS SET op_fecha_hora='2026-03-07 08:05:03' WHERE op_tipus='ULT_INSERCION'");
    // Earlier jobs may have left this row. With it gone, the count of 1 below proves that the
    // skipped synchronisation writes it too.
    o.shell.Exec("DELETE FROM OPCIONS WHERE op_tipus='ULT_SYNC'");
    o.peer->ClearLog();
    ASSERT_TRUE(RunJob("SINCRONIZAR;" + kCuenta + ";SOLO_NUEVOS"));
    // The whole log is read, not one path, so a request of another kind would also break the count
    // of 1.
    const auto log = o.peer->Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].path, "/Tallyro_Segur/Login/login.php");
    EXPECT_EQ(o.Count("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='ULT_SYNC' AND id_cuenta='ACC1'"), "1");
    // "TODOS" synchronises all the same.
    o.peer->ClearLog();
    ASSERT_TRUE(RunJob(kTrabajo));
    EXPECT_EQ(o.peer->LogOf(kUltimoCambio).size(), 1u);
}

TEST(SyncWire, NoOnlineAccountOrNoInternetSendsNothing) {
    {
        OnlineShell o;
        EXPECT_TRUE(RunJob("SINCRONIZAR;TODOS;SOLO_NUEVOS"));
        EXPECT_TRUE(o.peer->Log().empty());
    }
    {
        SyncShell o;
        AnadirMovimientos(o.shell, 2);
        // The internet check goes to a port nobody listens on.
        std::string ini;
        // Only the line that starts with check_port is replaced. The service's own settings stay
        // valid, so an empty log means the failed check stopped the job, not an unreachable
        // service.
        for (const auto& l : FileLines(o.peer->InstallationIni()))
            ini += (l.rfind("check_port", 0) == 0 ? "check_port = " + std::to_string(ClosedPort()) : l) + "\n";
        o.shell.app.WriteInstallation(ini);
        EXPECT_TRUE(RunJob("SINCRONIZAR;TODOS;SOLO_NUEVOS"));
        EXPECT_TRUE(o.peer->Log().empty());
        EXPECT_EQ(o.Count("SELECT COUNT(*) FROM ERRORES"), "0");
        // Both rows keep sync_mod=0 and so remain to be sent. Being offline is also not recorded
        // as an error, and the job still returns true.
        EXPECT_EQ(o.Count("SELECT COUNT(*) FROM MOVIMENTS WHERE sync_mod=0"), "2");
    }
}
