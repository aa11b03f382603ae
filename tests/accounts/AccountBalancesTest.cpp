// Every account's balance from one statement: exactly what CalcularSaldoCuenta
// gives account by account, a figure that is no number spoiling only its own
// account; the accounts list runs as many statements for twelve accounts as
// for two; and the balance and quick chart statements seek the account's
// date index.
#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "accounts/BalanceText.h"
#include "accounts/MainFormAccounts.h"
#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "platform/ui/StringGrid.h"
#include "tests/accounts/AccountsPageFixture.h"
#include "tests/support/TestDb.h"

using platform::EncodeDate;
using platform::EncodeDateTime;

namespace {

// Accounts with initial balances of several years, a transfer between two of
// them, moment texts on period ends, a kind that never counts, amounts whose
// sum depends on the order they are added in, an id with an apostrophe, and
// accounts without movements or without any initial balance.
const char* const kFixture =
    "INSERT INTO COMPTES(_id,nombre) VALUES('A','Casa'),('B''s','Banco'),('C','Quieta'),('D','Nueva');"
    "INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES"
    "('S1',2025,100.1,'A'),('S2',2026,1000.3,'A'),('S3',2026,-7.7,'B''s'),('S4',2025,55,'C'),('S5',2026,0.1,'C');"
    "INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,mov_fecha_creacion,id_cuenta) VALUES"
    "('M1',0.1,'C1',1,'2026-01-01','2026-01-01 10:00:00','A'),"
    "('M2',0.2,'C1',1,'2026-01-01 00:00:00','2026-01-01 09:00:00','A'),"
    "('M3',0.3,'C1',0,'2026-02-14','2026-02-14 08:00:00','A'),"
    "('M4',1e16,'C1',1,'2026-02-15','2026-02-15 08:00:00','A'),"
    "('M5',1.0,'C1',1,'2026-02-16','2026-02-16 08:00:00','A'),"
    "('M6',1e16,'C1',0,'2026-02-17','2026-02-17 08:00:00','A'),"
    "('M7',33.33,'666777888-A',0,'2026-03-07 00:00:00','2026-03-07 08:00:00','A'),"
    "('M8',33.33,'666777888-B''s',1,'2026-03-07 00:00:00','2026-03-07 08:00:00','B''s'),"
    "('M9',9,'C1',7,'2026-03-01','2026-03-01 08:00:00','A'),"
    "('M10',12.5,'C1',0,'2025-12-31 23:59:59','2025-12-31 23:59:59','A'),"
    "('M11',4.25,'C1',1,'2025-06-30','2025-06-30 12:00:00','B''s'),"
    "('M12',0.7,'C1',1,'2026-03-08','2026-03-08 08:00:00','B''s'),"
    "('M13',2,'C1',0,'2026-12-31','2026-12-31 08:00:00','D');";

struct BalancesDb : TestDb<MainFormAccounts> {
    BalancesDb() {
        EXPECT_TRUE(Open());
        Exec(kFixture);
    }
    // Read from the table, so the expected accounts follow the fixture, including the one without
    // an initial balance.
    std::vector<std::string> Accounts() const { return Column("SELECT _id FROM COMPTES"); }
};


// Trace callback in the form sqlite3_trace_v2 asks for: the second argument is the context pointer
// given at registration, here the counter to raise.
int CountStatements(unsigned, void* count, void*, void*) {
    ++*static_cast<int*>(count);
    return 0;
}

}  // namespace

// Compares with exact equality, not a tolerance. Since the amounts of 1e16 make the sum depend on
// the order of adding, the joint statement has to reach the same double as the single-account one,
// rounding included.
TEST(AccountBalances, EveryAccountAsCalcularSaldoCuentaGivesIt) {
    BalancesDb db;
    const struct {
        const char* modo;
        platform::TDateTime fechaAno, fecha;
    } cases[] = {
        {"FINAL", EncodeDate(2026, 1, 1), EncodeDateTime(2026, 3, 7, 9, 5, 3)},  // the accounts list
        {"FINAL", EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 6)},
        {"INICIAL", EncodeDate(2026, 3, 7), 0},
        {"INICIAL", EncodeDate(2026, 1, 1), 0},
        {"FINAL", EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 1)},
        {"FINAL", EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)},
        // Across a year: the later day's year for both the sums and the initial balance.
        {"FINAL", EncodeDate(2025, 6, 1), EncodeDate(2026, 2, 16)},
        {"FINAL", EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.modo) + " " + FechaSQL("IGUAL", c.fechaAno) + " " + FechaSQL("IGUAL", c.fecha));
        const auto saldos = db.form.SaldosCuentas(db.form.LiteQuery1, c.modo, c.fechaAno, c.fecha);
        // The size check catches surplus accounts and the loop below catches absent ones; together
        // they prove that the result holds exactly the accounts of the table.
        EXPECT_EQ(saldos.size(), db.Accounts().size());
        for (const auto& id : db.Accounts()) {
            // Fatal on purpose: at() would throw on an absent id.
            ASSERT_EQ(saldos.count(id), 1u) << id;
            EXPECT_EQ(saldos.at(id), db.form.CalcularSaldoCuenta(db.form.LiteQuery1, c.modo, c.fechaAno, c.fecha, id))
                << id;
        }
    }
    // The list's own case in figures, so both cannot agree on a wrong answer.
    const auto hoy = db.form.SaldosCuentas(db.form.LiteQuery1, "FINAL", EncodeDate(2026, 1, 1),
                                           EncodeDateTime(2026, 3, 7, 9, 5, 3));
    // Doubles near 1e16 lie 2 apart, so adding 1e16 and then 1.0 can each round by up to 1. That
    // makes 2 at worst, which the tolerance of 2.5 covers.
    EXPECT_NEAR(hoy.at("A"), 1000.3 + 0.1 + 0.2 - 0.3 + 1.0 - 33.33, 2.5);  // 1e16 swallows the 1.0
    // The incoming half of the transfer counts on its own day, while the 0.7 of the next day and
    // the 4.25 of 2025 stay out.
    EXPECT_DOUBLE_EQ(hoy.at("B's"), -7.7 + 33.33);
    // The 2026 initial balance applies, not the 55 of 2025.
    EXPECT_DOUBLE_EQ(hoy.at("C"), 0.1);
    // No initial balance, and the one movement is dated after the day asked for.
    EXPECT_DOUBLE_EQ(hoy.at("D"), 0);
    EXPECT_EQ(QueryColumn(db.app.DatabasePath(), "SELECT COUNT(*) FROM ERRORES"), std::vector<std::string>{"0"});
}

TEST(AccountBalances, AFigureThatIsNoNumberSpoilsOnlyItsAccount) {
    BalancesDb db;
    // S2 is the 2026 initial balance of account A, the one this query needs.
    ExecOnFile(db.app.DatabasePath(), "UPDATE SALDOS_INICIALES SET sald_ini_valor='cien' WHERE _id='S2'");
    const auto saldos = db.form.SaldosCuentas(db.form.LiteQuery1, "FINAL", EncodeDate(2026, 1, 1),
                                              EncodeDate(2026, 3, 7));
    // The account gets 0 as a whole, not the sum of its movements, just as CalcularSaldoCuenta
    // answers for a single account.
    EXPECT_EQ(saldos.at("A"), 0);
    EXPECT_DOUBLE_EQ(saldos.at("B's"), -7.7 + 33.33);
    EXPECT_DOUBLE_EQ(saldos.at("C"), 0.1);
    // One entry, with the same code that the single-account calculation logs.
    EXPECT_EQ(QueryColumn(db.app.DatabasePath(), "SELECT err_tipo FROM ERRORES"), std::vector<std::string>{"1.15:94"});
}

TEST(AccountsList, AsManyStatementsForTwelveAccountsAsForTwoAndTheBalancesOfEach) {
    int counts[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const int accounts = k == 0 ? 2 : 12;
        SCOPED_TRACE(std::to_string(accounts) + " accounts");
        // A new page in each round, so the twelve accounts are not added to the two of the first.
        AccountsPage p;
        for (int i = 0; i < accounts; ++i) {
            const std::string id = "A" + std::to_string(i);
            p.AddAccount(id, "Cuenta " + std::string(1, static_cast<char>('a' + i)), "€", 2);
            // Initial balances grow by 10 per account and the first movement by 1.5: account 4
            // opens at 40 and moves 6 and 3. Different figures make a balance shown on the wrong
            // row visible.
            p.shell.Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES('S" + id +
                         "',2026," + std::to_string(10 * i) + ",'" + id + "')");
            p.AddMovement(id, 1.5 * i, 0, "2026-03-07 00:00:00");
            p.AddMovement(id, 3, 1, "2026-01-01");
        }
        sqlite3* handle = MainForm->LiteConnection1->Handle();
        // Tracing starts after the inserts, so the count holds just what filling the list runs on
        // this connection.
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, CountStatements, &counts[k]);
        MainForm->MostrarCuentas(MainForm->LiteQuery1, MainForm->GridCuentas);
        // An empty mask and a null callback end the tracing. Without this, the CalcularSaldoCuenta
        // calls below would be counted too, and they grow with the number of accounts.
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);

        // Row 0 is the heading, hence the extra one. The check is fatal because the loop below
        // reads these rows.
        ASSERT_EQ(MainForm->GridCuentas->RowCount(), accounts + 1);
        for (int r = 1; r <= accounts; ++r) {
            // The id comes from the row itself, so the comparison does not depend on the order of
            // the list.
            const std::string id = MainForm->GridCuentas->Cell(MainFormAccounts::kColId, r);
            const double saldo = MainForm->CalcularSaldoCuenta(MainForm->LiteQuery1, "FINAL", EncodeDate(2026, 1, 1),
                                                               platform::Now(), id);
            EXPECT_EQ(MainForm->GridCuentas->Cell(2, r), TextoSaldoCuenta(saldo, 2, "€")) << id;
        }
    }
    // Guards the comparison below: if the trace never fired, 0 would equal 0 and prove nothing.
    EXPECT_GT(counts[0], 0);
    EXPECT_EQ(counts[1], counts[0]);
}

// Runs each calculation for real, takes the SQL it leaves in the query object and asks SQLite for
// its plan. The comparison is by whole plan line, so a changed index, column order or table alias
// needs the expected texts changed as well.
TEST(BalancePlans, TheBalanceStatementsSeekTheAccountsDateIndexAlone) {
    AccountsPage p;
    p.AddAccount("A", "Casa");
    // A covering index holds all the columns the statement reads from the table, so the movement
    // rows themselves are not visited. The two bounds on mov_fecha keep the search within the date
    // range.
    const std::string seek =
        "SEARCH m USING COVERING INDEX IDX_MOVIMENTS_CUENTA_FECHA (id_cuenta=? AND mov_fecha>? AND mov_fecha<?)";
    const std::string seekSinAlias =
        "SEARCH MOVIMENTS USING COVERING INDEX IDX_MOVIMENTS_CUENTA_FECHA (id_cuenta=? AND mov_fecha>? AND "
        "mov_fecha<?)";
    platform::TLiteQuery* q = MainForm->LiteQuery1;
    const struct {
        const char* what;
        std::function<void()> run;
        std::string seek;
        size_t seeks;
    } statements[] = {
        {"CalcularSaldoCuenta",
         [&] { MainForm->CalcularSaldoCuenta(q, "FINAL", EncodeDate(2026, 1, 1), platform::Now(), "A"); },
         seekSinAlias, 1},
        {"SaldosCuentas", [&] { MainForm->SaldosCuentas(q, "FINAL", EncodeDate(2026, 1, 1), platform::Now()); },
         seek, 2},
        {"the quick chart", [&] { MainForm->CargarGraficoResumenRapido(q, MainForm->ChartResumenRapido, "A"); },
         "SEARCH MOVIMENTS USING COVERING INDEX IDX_MOVIMENTS_CUENTA_FECHA (id_cuenta=? AND mov_fecha>? AND "
         "mov_fecha<?)",
         1},
    };
    for (const auto& s : statements) {
        SCOPED_TRACE(s.what);
        s.run();
        // Works only while the statement under test is the last one its function puts into this
        // query object.
        const std::string sql = q->SQL.Text();
        const auto plan = QueryPlan(p.shell.app.DatabasePath(), sql);
        std::string shown;
        for (const auto& l : plan) shown += "  " + l + "\n";
        // Counts identical lines, since SaldosCuentas must seek the index twice and the others
        // once.
        EXPECT_EQ(static_cast<size_t>(std::count(plan.begin(), plan.end(), s.seek)), s.seeks) << sql << "\n" << shown;
        // No other way into MOVIMENTS.
        for (const auto& l : plan) {
            // Finds plan lines that touch the table by its name or by the alias m; a full scan or
            // another index would show up here even when the expected seek is also present.
            if (l.find("MOVIMENTS") != std::string::npos || l.find(" m ") != std::string::npos) {
                EXPECT_EQ(l, s.seek) << shown;
            }
        }
    }
}
