// The sample-data generator: the file it fills opens with the program's own
// opening, holds what was asked for, and its rows hang together the way the
// program's stores would have left them.
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/MainFormCore.h"
#include "core/Installation.h"
#include "platform/os/Files.h"
#include "tests/support/TestApp.h"
#include "tools/sample_data/SampleData.h"

namespace {

// Small enough to generate in each test, yet with two accounts, so that transfers have another
// side and rows of one account could be mistaken for the other's.
OpcionesDatosEjemplo Pequena(uint64_t semilla = 7) {
    OpcionesDatosEjemplo o;
    o.cuentas = 2;
    o.movimientos = 500;
    o.anos = 10;
    o.semilla = semilla;
    return o;  // hasta 0: today, which the fixture pins to 2026-03-07
}

// Splits a row that a query joined with '|'. A value that itself holds a '|' would shift the
// fields, so callers assert the number of parts before using them by index.
std::vector<std::string> Partes(const std::string& fila) {
    std::vector<std::string> partes;
    std::stringstream ss(fila);
    std::string parte;
    while (std::getline(ss, parte, '|')) partes.push_back(parte);
    // getline gives no last field when the text ends in the separator: "a|b|" yields "a" and "b",
    // and this adds the empty third. Empty fields in the middle are kept by getline itself.
    if (!fila.empty() && fila.back() == '|') partes.emplace_back();
    return partes;
}

class SampleDataTest : public ::testing::Test {
protected:
    std::string Valor(const std::string& sql) {
        const auto filas = QueryColumn(app.DatabasePath(), sql);
        // Gives the first row only. The marker keeps a query without rows apart from one that
        // found an empty text.
        return filas.empty() ? "<no row>" : filas.front();
    }
    std::vector<std::vector<std::string>> Filas(const std::string& sql) {
        std::vector<std::vector<std::string>> filas;
        for (const auto& f : QueryColumn(app.DatabasePath(), sql)) filas.push_back(Partes(f));
        return filas;
    }
    // The ASSERT leaves only this helper when the generation fails. The calling test goes on with
    // an unchanged resumen, and its own checks then fail.
    void Generar(uint64_t semilla = 7) {
        ResumenDatosEjemplo r;
        ASSERT_EQ(GenerarDatosEjemplo(app.DatabasePath(), Pequena(semilla), &r), "");
        resumen = r;
    }

    TestApp app;
    ResumenDatosEjemplo resumen;
};

TEST_F(SampleDataTest, OpensWithTheProgramsOpeningAndHoldsWhatWasAsked) {
    Generar();
    MainFormCore core;
    // Opening comes before the counts, so they describe the file as the program has it once open.
    EXPECT_TRUE(core.AbrirBaseDatos(core.LiteScript1, core.LiteQuery1));

    EXPECT_EQ(Valor("SELECT COUNT(*) FROM COMPTES"), "2");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MOVIMENTS"), "500");
    EXPECT_EQ(resumen.cuentas, 2);
    EXPECT_EQ(resumen.movimientos, 500);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM CATEGORIES"), std::to_string(resumen.categorias));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM FORMA_DE_PAGO"), std::to_string(resumen.formasPago));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM REPETICIONES"), std::to_string(resumen.repeticiones));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM SALDOS_INICIALES"), "20");  // 2 accounts, 10 years
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus<>'VERSION_PROGRAMA'"),
              std::to_string(resumen.opciones));
    // Joined into one text, a real keeps its decimal, hence 66.0. The count makes sure that
    // opening did not add a second version row.
    EXPECT_EQ(Valor("SELECT COUNT(*)||'|'||MAX(op_dato1_real) FROM OPCIONS WHERE op_tipus='VERSION_PROGRAMA'"),
              "1|66.0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'"), "1");
    EXPECT_EQ(Valor("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='ULT_INSERCION'"), "POR_HACER");
    EXPECT_GE(resumen.transferencias, 1);
    EXPECT_GE(resumen.repeticiones, 1);

    // Ten years up to the pinned day, expenses more frequent than income.
    EXPECT_EQ(resumen.desde, "2017-01-01");
    // The last of the ten calendar years is the one of the pinned day and stops there: 2017 to
    // 2026 are ten, the first of them whole.
    EXPECT_EQ(resumen.hasta, "2026-03-07");
    // Dates written year first sort as text in order of time, so MIN, MAX and the comparisons work
    // on the strings. A true condition reads as 1.
    EXPECT_EQ(Valor("SELECT MIN(mov_fecha)>='2017-01-01' AND MAX(mov_fecha)<='2026-03-07' FROM MOVIMENTS"), "1");
    // Counts the offending rows, so "0" means every date has the right shape and every amount is
    // positive. The sign of a movement comes from its type alone.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MOVIMENTS WHERE mov_fecha NOT GLOB "
                    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' OR mov_cantidad<=0"),
              "0");
    // Type 0 is an expense and 1 an income. Each comparison adds 1 or 0, so the difference is how
    // many more expenses there are.
    EXPECT_GT(std::stoi(Valor("SELECT SUM(mov_tipo_mov=0)-SUM(mov_tipo_mov=1) FROM MOVIMENTS")), 0);

    // Everything is waiting for the synchronisation, as after local writes.
    for (const char* tabla :
         {"COMPTES", "CATEGORIES", "FORMA_DE_PAGO", "MOVIMENTS", "REPETICIONES", "SALDOS_INICIALES", "OPCIONS"})
        EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + tabla + " WHERE sync_mod<>0"), "0") << tabla;
}

// Each query counts the rows that break a rule, so "0" is the good answer. Matching the account as
// well as the id catches a movement that borrows a category from the other account, and cat_tipo=0
// keeps movements off the group rows. The fuel query compares two conditions with <>, which finds
// both a vehicle movement without volume and a volume outside that category.
TEST_F(SampleDataTest, EveryMovementNamesACategoryAndPaymentMethodOfItsOwnAccount) {
    Generar();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MOVIMENTS m WHERE NOT EXISTS (SELECT 1 FROM CATEGORIES c "
                    "WHERE c._id=m.mov_categoria AND c.id_cuenta=m.id_cuenta AND c.cat_tipo=0)"),
              "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MOVIMENTS m WHERE NOT EXISTS (SELECT 1 FROM FORMA_DE_PAGO f "
                    "WHERE f._id=m.mov_id_forma_pago AND f.id_cuenta=m.id_cuenta)"),
              "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MOVIMENTS m WHERE NOT EXISTS (SELECT 1 FROM COMPTES c "
                    "WHERE c._id=m.id_cuenta)"),
              "0");
    // An ordinary movement's category serves its kind of movement.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MOVIMENTS m JOIN CATEGORIES c ON c._id=m.mov_categoria "
                    "WHERE m.mov_categoria NOT LIKE '666777888-%' AND c.tipo_categoria<>m.mov_tipo_mov"),
              "0");
    // Fuel figures only under the vehicle category, and always there.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MOVIMENTS m JOIN CATEGORIES c ON c._id=m.mov_categoria "
                    "WHERE (c.cat_tipo_datos=1) <> (m.mov_gasofa_volum>0)"),
              "0");
}

TEST_F(SampleDataTest, CategoryTreeAndPaymentMethodsFollowTheStoreRules) {
    Generar();
    struct Fila {
        std::string id, nombre, cuenta, padre, nombreGrupo;
        int tipo, nivel;
    };
    // All the rows are loaded before any is checked, because a member may come before its group in
    // the order of ids.
    std::map<std::string, Fila> categorias;
    for (const auto& p : Filas("SELECT _id||'|'||nombre_cat||'|'||id_cuenta||'|'||cat_grupo_pertenece||'|'||"
                               "IFNULL(cat_grupo_nombre,'')||'|'||cat_tipo||'|'||cat_nivell_grup FROM CATEGORIES")) {
        // Guards the indexes up to p[6]. It also fails if a name contains the separator.
        ASSERT_EQ(p.size(), 7u);
        categorias[p[0]] = {p[0], p[1], p[2], p[3], p[4], std::stoi(p[5]), std::stoi(p[6])};
    }
    ASSERT_FALSE(categorias.empty());
    int grupos = 0, miembros = 0, anidados = 0;
    for (const auto& [id, c] : categorias) {
        // Type 1 is a group, and anything else an ordinary category.
        grupos += c.tipo == 1;
        // A parent of "-1" or "0" would mean a category outside any group, and the generator
        // should leave none.
        EXPECT_NE(c.padre, "-1") << c.nombre << " is loose";
        EXPECT_NE(c.padre, "0") << c.nombre << " is loose";
        // A top group names itself as parent with a minus in front: id X has parent "-X". It
        // carries its own name as group name and level 0, and has no parent row to look up, so the
        // checks for members are skipped.
        if (c.padre == "-" + id) {
            EXPECT_EQ(c.nombreGrupo, c.nombre);
            EXPECT_EQ(c.nivel, 0) << c.nombre;
            continue;
        }
        ++miembros;
        const auto grupo = categorias.find(c.padre);
        // An assertion, because the lines after it read through the iterator.
        ASSERT_NE(grupo, categorias.end()) << c.nombre << " names a missing group";
        EXPECT_EQ(grupo->second.tipo, 1) << c.nombre;
        EXPECT_EQ(grupo->second.cuenta, c.cuenta) << c.nombre;
        EXPECT_EQ(c.nombreGrupo, grupo->second.nombre) << c.nombre;
        // The stored level is the group's depth, counted as the program counts it.
        int profundidad = 0;
        // Remembers the groups already climbed, so a circle of parents ends the loop instead of
        // hanging the test.
        std::set<std::string> vistos;
        // Climbs from the direct group to the top, where the parent "-X" is no key of the map and
        // the search ends. A category in group B, itself inside top group A, counts B and A and
        // must have level 2; group B counts only A and has level 1.
        for (auto it = grupo; it != categorias.end() && vistos.insert(it->first).second;
             it = categorias.find(it->second.padre))
            ++profundidad;
        EXPECT_EQ(c.nivel, profundidad) << c.nombre;
        // Counts the members whose group is not a top group, which proves that the sample has at
        // least two levels of groups.
        anidados += grupo->second.tipo == 1 && grupo->second.padre != "-" + grupo->first;
    }
    EXPECT_GT(grupos, 0);
    EXPECT_GT(miembros, 0);
    EXPECT_GT(anidados, 0) << "no group inside another group";

    // Per account: one default payment method, and the reserved transfer rows.
    for (const auto& cuenta : QueryColumn(app.DatabasePath(), "SELECT _id FROM COMPTES")) {
        // Exactly one: none would leave the account without a default, and two would make the
        // choice ambiguous.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM FORMA_DE_PAGO WHERE fp_defecto=1 AND id_cuenta='" + cuenta + "'"), "1");
        for (const char* tabla : {"CATEGORIES", "FORMA_DE_PAGO"})
            EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + tabla + " WHERE _id='666777888-" + cuenta +
                            "' AND id_cuenta='" + cuenta + "'"),
                      "1")
                << tabla;
    }
    // Two accounts with three methods each give 6.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM FORMA_DE_PAGO WHERE _id LIKE '+++%'"), "6");  // three a new account gets
}

// The query joins each half with the row it is linked to. The LEFT JOIN keeps a half whose partner
// is missing, and IFNULL turns the partner's columns into empty text, since one NULL would make
// the whole joined row NULL.
TEST_F(SampleDataTest, TransfersAndRepetitionsAreLinked) {
    Generar();
    // Halves of a transfer in the same currency name each other; both sit
    // under their own account's transfer rows and name the other account.
    const auto halves = Filas(
        "SELECT a._id||'|'||a.mov_enlazado_con||'|'||a.id_cuenta||'|'||a.mov_trans_cuenta_ori_dest||'|'||"
        "a.mov_categoria||'|'||a.mov_id_forma_pago||'|'||a.mov_tipo_mov||'|'||a.mov_fecha||'|'||a.mov_cantidad||'|'||"
        "IFNULL(b.mov_enlazado_con,'')||'|'||IFNULL(b.id_cuenta,'')||'|'||IFNULL(b.mov_tipo_mov,'')||'|'||"
        "IFNULL(b.mov_fecha,'')||'|'||IFNULL(b.mov_cantidad,'') "
        "FROM MOVIMENTS a LEFT JOIN MOVIMENTS b ON b._id=a.mov_enlazado_con WHERE a.mov_categoria LIKE '666777888-%'");
    // Each transfer leaves two rows, one per account. Both are selected here, so the checks below
    // run from either side.
    ASSERT_EQ(static_cast<int>(halves.size()), 2 * resumen.transferencias);
    for (const auto& p : halves) {
        // Fields 0 to 8 belong to this half and 9 to 13 to its partner. A missing partner still
        // gives 14, as the last field is then empty and Partes keeps it.
        ASSERT_EQ(p.size(), 14u);
        // The category and the payment method share one reserved id, built from the half's own
        // account.
        EXPECT_EQ(p[4], "666777888-" + p[2]);
        EXPECT_EQ(p[5], "666777888-" + p[2]);
        EXPECT_NE(p[3], p[2]);
        ASSERT_NE(p[1], "-1") << "accounts of one currency give linked halves";
        // The partner has to point back to this half, and in the next line to live in the account
        // that this half names.
        EXPECT_EQ(p[9], p[0]);
        EXPECT_EQ(p[10], p[3]);
        // One half is an expense and the other an income, on the same day and for the same amount.
        // The amounts are compared as text, so they must be stored identically.
        EXPECT_NE(p[11], p[6]);
        EXPECT_EQ(p[12], p[7]);
        EXPECT_EQ(p[13], p[8]);
    }

    // Every repeated movement names a repetition of its account, which has
    // exactly one open template and is due after the last day.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MOVIMENTS m WHERE m.mov_id_repeticion<>'-1' AND NOT EXISTS "
                    "(SELECT 1 FROM REPETICIONES r WHERE r._id=m.mov_id_repeticion AND r.id_cuenta=m.id_cuenta)"),
              "0");
    // The four fields are the repetition's id, its next date, the number of its movements still to
    // be repeated, and the date of its latest movement.
    for (const auto& p : Filas("SELECT r._id||'|'||r.rep_proxima_rep||'|'||"
                               "(SELECT COUNT(*) FROM MOVIMENTS m WHERE m.mov_id_repeticion=r._id "
                               "AND m.mov_repeticion_hecha=0)||'|'||"
                               "(SELECT MAX(mov_fecha) FROM MOVIMENTS m WHERE m.mov_id_repeticion=r._id) "
                               "FROM REPETICIONES r")) {
        ASSERT_EQ(p.size(), 4u);
        EXPECT_EQ(p[2], "1") << "open templates of " << p[0];
        // The first ten characters drop any time after the date. A next date on or before the
        // pinned day would mean a repetition that should already have happened.
        EXPECT_GT(p[1].substr(0, 10), "2026-03-07");
        EXPECT_LE(p[3], "2026-03-07");
    }
}

// Rebuilds the yearly net of each account from its movements and checks it against the stored
// balances: the start of a year plus that year's net must be the start of the next.
TEST_F(SampleDataTest, EachYearsInitialBalanceIsThePreviousYearCarriedOver) {
    Generar();
    std::map<std::string, std::map<int, double>> saldo, neto;
    for (const auto& p : Filas("SELECT id_cuenta||'|'||sald_ini_ano||'|'||sald_ini_valor FROM SALDOS_INICIALES"))
        saldo[p[0]][std::stoi(p[1])] = std::stod(p[2]);
    // Amounts are stored positive, so the type gives the sign: income adds and everything else
    // subtracts.
    for (const auto& p : Filas("SELECT id_cuenta||'|'||substr(mov_fecha,1,4)||'|'||"
                               "SUM(CASE WHEN mov_tipo_mov=1 THEN mov_cantidad ELSE -mov_cantidad END) "
                               "FROM MOVIMENTS GROUP BY id_cuenta,substr(mov_fecha,1,4)"))
        neto[p[0]][std::stoi(p[1])] = std::stod(p[2]);
    ASSERT_EQ(saldo.size(), 2u);
    for (const auto& [cuenta, anos] : saldo) {
        ASSERT_EQ(anos.size(), 10u);
        // Stops at 2025 because each step needs the following year, so ten balances give nine
        // comparisons per account.
        for (int ano = 2017; ano < 2026; ++ano) {
            ASSERT_TRUE(anos.count(ano) && anos.count(ano + 1)) << ano;
            // The brackets on neto give 0 for a year without movements, whose balance must then
            // carry over unchanged. The tolerance is a little over half a cent, to absorb the
            // error of adding doubles.
            EXPECT_NEAR(anos.at(ano + 1), anos.at(ano) + neto[cuenta][ano], 0.006) << cuenta << " " << ano;
        }
    }
}

// The second file lies in another folder with the same seed, and the third differs only in its
// seed. Equal rows then show that neither the path nor an earlier run influences the result.
TEST_F(SampleDataTest, TheSameSeedGivesTheSameRowsAnywhere) {
    Generar(7);
    const std::string otro = app.Path("elsewhere/sample.db");
    ASSERT_EQ(GenerarDatosEjemplo(otro, Pequena(7)), "");
    const std::string tercero = app.Path("third/sample.db");
    ASSERT_EQ(GenerarDatosEjemplo(tercero, Pequena(8)), "");
    // The generation hands back the application folder it found.
    EXPECT_EQ(CarpetaAplicacion(), app.Dir());

    // The ids are part of the comparison and also give the order, so they too must follow from the
    // seed. One random id would change the list.
    const std::string sql =
        "SELECT _id||'|'||mov_nombre||'|'||mov_cantidad||'|'||mov_categoria||'|'||mov_fecha||'|'||"
        "mov_fecha_creacion||'|'||mov_id_forma_pago||'|'||id_cuenta FROM MOVIMENTS ORDER BY _id";
    const auto aqui = QueryColumn(app.DatabasePath(), sql);
    // Without this, two empty lists would count as equal.
    EXPECT_EQ(aqui.size(), 500u);
    EXPECT_EQ(aqui, QueryColumn(otro, sql));
    // Shows that the seed really matters; rows that never changed would pass the comparison above.
    EXPECT_NE(aqui, QueryColumn(tercero, sql));
    const std::string categorias = "SELECT _id||'|'||nombre_cat||'|'||cat_grupo_pertenece FROM CATEGORIES ORDER BY _id";
    EXPECT_EQ(QueryColumn(app.DatabasePath(), categorias), QueryColumn(otro, categorias));
}

// Accounts and movements add up, 2 + 2 and 500 + 500, while options that belong to the whole file
// must still have a single row after the second run.
TEST_F(SampleDataTest, AnotherSeedAddsToAFilledFile) {
    Generar(7);
    Generar(8);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM COMPTES"), "4");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MOVIMENTS"), "1000");
    for (const char* tipo : {"WIN_LLENGUATGE", "ULT_INSERCION", "VERSION_PROGRAMA"})
        EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM OPCIONS WHERE op_tipus='") + tipo + "'"), "1") << tipo;
}

TEST_F(SampleDataTest, AFailureWritesNothing) {
    // A file that is not a database is refused and left as it was.
    std::string basura(4096, '\0');
    // A fixed pattern of bytes, starting with 13 and 151, so the file is the same on each run and
    // does not begin with the header of an SQLite database.
    for (size_t i = 0; i < basura.size(); ++i) basura[i] = static_cast<char>((i * 7919 + 13) % 251);
    platform::WriteFileBytes(app.DatabasePath(), basura);
    EXPECT_NE(GenerarDatosEjemplo(app.DatabasePath(), Pequena()), "");
    // Compared byte for byte, so even a partial write into the refused file would show.
    EXPECT_EQ(platform::ReadFileBytes(app.DatabasePath()), basura);

    // The same seed twice into one file: the second run clashes on its ids
    // and leaves the first run's rows alone.
    platform::WriteFileBytes(app.DatabasePath(), "");
    // SQLite takes a file of zero bytes as a new, empty database, so this run starts afresh in
    // place of the garbage.
    Generar(7);
    const std::string error = GenerarDatosEjemplo(app.DatabasePath(), Pequena(7));
    // The caller learns from the message that the file needs no repair.
    EXPECT_NE(error.find("nothing was written"), std::string::npos) << error;
    // Exactly the first run's counts: rows written before the clash must have been undone as well.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MOVIMENTS"), "500");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM COMPTES"), "2");

    // Options that cannot be met create no file.
    struct Caso {
        const char* nombre;
        int cuentas, movimientos, anos;
    };
    // Each case breaks one option and keeps the other two valid, so the refusal can only come from
    // that one.
    for (const Caso& c :
         {Caso{"no account", 0, 10, 1}, Caso{"negative movements", 1, -1, 1}, Caso{"no year", 1, 10, 0}}) {
        OpcionesDatosEjemplo o = Pequena();
        o.cuentas = c.cuentas;
        o.movimientos = c.movimientos;
        o.anos = c.anos;
        // Each case has its own file, so one created by an earlier case cannot be blamed on a
        // later one.
        const std::string ruta = app.Path(std::string("refused/") + c.nombre + ".db");
        EXPECT_NE(GenerarDatosEjemplo(ruta, o), "") << c.nombre;
        // The options have to be checked before the database is opened, since opening would
        // already create the file.
        EXPECT_FALSE(platform::FileExists(ruta)) << c.nombre;
    }
}

}  // namespace
