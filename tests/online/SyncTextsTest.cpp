// Texts through the wire as typed: quotes at either end and line breaks
// reach the other device and the service unchanged and survive a full
// synchronisation; an answer cut short inside a value is not taken for a
// whole one.
#include <gtest/gtest.h>

#include "app/Principalform.h"
#include "core/Records.h"
#include "tests/online/SyncDownloadFixture.h"
#include "tests/online/SyncFixture.h"
#include "tests/online/TwoDevices.h"

namespace {

const std::string kDescarga = "/Tallyro_Segur/Sincronitza/Select_totes_taules.php";

struct Texto {
    const char* id;
    std::string nombre;
    std::string notas;
};

// Name and notes of a movement on a device, or "<none>".
std::string NombreYNotas(const Dispositivo& d, const std::string& id) {
    const auto filas = d.Columna("SELECT mov_nombre||'|'||mov_notas FROM MOVIMENTS WHERE _id='" + id + "'");
    return filas.empty() ? "<none>" : filas.front();
}

std::string Guardar(Dispositivo& d, const Texto& t, const std::string& id) {
    RegistroMovimiento m{};
    m[0] = "C1";
    m[1] = "12.50";
    m[2] = "2026-03-04";
    m[3] = "0";
    m[4] = t.nombre;
    m[5] = t.notas;
    m[6] = "0";
    m[19] = id.empty() ? t.id : "";
    const std::string guardado = MainForm->GuardarMovimiento(id, &d.consulta, m, "ACC1");
    return guardado.empty() || !MainForm->MarcarCopiaPendiente(&d.consulta, "ACC1") ? "" : guardado;
}

}  // namespace

TEST(SyncTexts, QuotesAtTheEndsAndLineBreaksReachEveryDeviceAsTyped) {
    const std::vector<Texto> textos = {
        {"T1", R"("Best" shop)", "line one\r\nline two"},
        {"T2", R"(Rent "March")", "\"quoted\"\n"},
        {"T3", "\"", "\n\"x\" y \"\n"},
        {"T4", "back\\slash\\", "say \"no\"\n,\"ok\""},
    };
    DosDispositivos dd;
    dd.Avanzar();
    dd.Usar(dd.a);
    for (const Texto& t : textos) ASSERT_EQ(Guardar(dd.a, t, ""), t.id);
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    ASSERT_TRUE(dd.Sincronizar(dd.b));
    for (const Texto& t : textos) EXPECT_EQ(NombreYNotas(dd.b, t.id), t.nombre + "|" + t.notas) << t.id;
    EXPECT_EQ(dd.Diferencias(), "");

    // B edits a text; A takes it; then A asks for everything again.
    dd.Avanzar();
    dd.Usar(dd.b);
    const Texto cambio{"T2", "\"Rent\"", "two\nlines\""};
    ASSERT_EQ(Guardar(dd.b, cambio, "T2"), "T2");
    ASSERT_TRUE(dd.Sincronizar(dd.b));
    ASSERT_TRUE(dd.Sincronizar(dd.a));
    EXPECT_EQ(NombreYNotas(dd.a, "T2"), "\"Rent\"|two\nlines\"");
    dd.Avanzar();
    dd.Usar(dd.a);
    ASSERT_TRUE(RunJob("SINCRONIZAR;TODOS;TODOS"));
    EXPECT_EQ(NombreYNotas(dd.a, "T1"), R"("Best" shop)" "|line one\r\nline two");
    EXPECT_EQ(NombreYNotas(dd.a, "T3"), "\"|\n\"x\" y \"\n");
    EXPECT_EQ(dd.Diferencias(), "");
}

// The reply ends right after a value holding "}]": without the mend its
// last row was stored cut (name "Lunch [team {Q1", amount 0, no notes),
// confirmed, and the download reported complete.
TEST(SyncTexts, AnAnswerCutShortKeepsNothingOfItsLastRow) {
    SyncAccount s;
    const QJsonObject m1{{"_id", "M1"}, {"id_cuenta", "ACC1"}, {"mov_nombre", "Rent"}, {"mov_cantidad", "5"},
                         {"mov_notas", "paid"}, {"mov_categoria", "C1"}, {"mov_fecha", "2026-01-02"}, {"mov_tipo_mov", "0"}};
    const QJsonObject m2{{"_id", "M2"}, {"id_cuenta", "ACC1"}, {"mov_nombre", "Lunch [team {Q1}]"},
                         {"mov_cantidad", "12.5"}, {"mov_notas", "with Ana"}, {"mov_categoria", "C1"},
                         {"mov_fecha", "2026-01-03"}, {"mov_tipo_mov", "0"}};
    s.PutRow("MOVIMENTS", m1);
    s.PutRow("MOVIMENTS", m2);
    const std::string entera1 = R"({"TAULA":"MOVIMENTS","_id":"M1","id_cuenta":"ACC1","mov_nombre":"Rent",)"
                                R"("mov_cantidad":"5","mov_notas":"paid","mov_categoria":"C1",)"
                                R"("mov_fecha":"2026-01-02","mov_tipo_mov":"0"})";
    const std::string cortada2 = R"({"TAULA":"MOVIMENTS","_id":"M2","id_cuenta":"ACC1","mov_nombre":"Lunch [team {Q1}])";
    const std::string fila2 = "SELECT mov_nombre||'|'||printf('%g',mov_cantidad)||'|'||mov_notas FROM MOVIMENTS "
                              "WHERE _id='M2'";

    // Nothing but the cut row: nothing applied, nothing confirmed, not complete.
    PeerFault(*s.o.peer, kDescarga, "body", {{"text", QString::fromStdString("[" + cortada2)}, {"count", 1}});
    EXPECT_EQ(s.Descargar(), "");
    EXPECT_EQ(s.o.shell.Scalar("SELECT COUNT(*) FROM MOVIMENTS"), "0");
    EXPECT_TRUE(s.Confirmations().empty());

    // A whole row before the cut one: that row is applied and confirmed, the
    // cut one asked for again and taken whole from the next answer.
    s.o.peer->ClearLog();
    PeerFault(*s.o.peer, kDescarga, "body",
              {{"text", QString::fromStdString("[" + entera1 + "," + cortada2)}, {"count", 1}});
    EXPECT_EQ(s.Descargar(), "COMPLETA");
    const auto listas = s.Confirmations();
    ASSERT_GE(listas.size(), 2u);
    EXPECT_EQ(listas[0], "MOVIMENTS;M1");
    EXPECT_EQ(s.o.shell.Scalar(fila2), "Lunch [team {Q1}]|12.5|with Ana");
    EXPECT_EQ(s.o.shell.Scalar("SELECT mov_nombre||'|'||mov_notas FROM MOVIMENTS WHERE _id='M1'"), "Rent|paid");
    EXPECT_EQ(s.Errors(), std::vector<std::string>{});

    // Done: the service has nothing left for this device.
    s.o.peer->ClearLog();
    EXPECT_EQ(s.Descargar(), "COMPLETA");
    EXPECT_TRUE(s.Confirmations().empty());
}
