/*
 * Checks the balance of one account at a day against figures worked out by hand. The fixture opens
 * a database, fills it with initial balances and movements, and asks the form through one helper.
 * The first test walks a table of modes, dates and accounts; the second replaces an initial
 * balance with a word and looks at both the result and the error log.
 */
#include <gtest/gtest.h>

#include "accounts/MainFormAccounts.h"
#include "core/Unitgeneral.h"
#include "tests/support/TestDb.h"

using platform::EncodeDate;

namespace {

struct BalanceDb : TestDb<MainFormAccounts> {
    BalanceDb() {
        EXPECT_TRUE(Open());
        // Type 1 adds and type 0 subtracts; M6 has type 7 and must not count. M3 falls one day
        // before 2014, and the account of M9 has no initial balance.
        Exec("INSERT INTO SALDOS_INICIALES(_id,sald_ini_ano,sald_ini_valor,id_cuenta) VALUES"
             "('S1',2014,100,'A'),('S2',2015,1000,'A'),('S3',2014,7.5,'B''s');"
             "INSERT INTO MOVIMENTS(_id,mov_cantidad,mov_categoria,mov_tipo_mov,mov_fecha,id_cuenta) VALUES"
             "('M1',50,'C',1,'2014-03-01','A'),('M2',20,'C',0,'2014-03-01','A'),"
             "('M3',999,'C',1,'2013-12-31','A'),"
             "('M4',5,'666777888-A',0,'2014-04-10','A'),"
             "('M5',2,'C',0,'2014-04-30 00:00:00','A'),"
             "('M6',3,'C',7,'2014-04-01','A'),"
             "('M7',1.25,'C',1,'2014-06-01','B''s'),"
             "('M8',40,'C',1,'2015-01-02','A'),"
             "('M9',8,'C',0,'2014-02-02','NOINIT');");
    }
    double Balance(const char* mode, platform::TDateTime year, platform::TDateTime day, const char* account = "A") {
        return form.CalcularSaldoCuenta(form.LiteQuery1, mode, year, day, account);
    }
};

}  // namespace

// FINAL includes the day itself and INICIAL stops before it: on 2014-03-01 account A has 100 + 50
// - 20 = 130 at the end and still 100 at the start.
TEST(AccountBalance, AtADayUnderEachMode) {
    BalanceDb db;
    const auto y2014 = EncodeDate(2014, 1, 1);
    const struct { const char* mode; platform::TDateTime year, day; const char* account; double expected; } cases[] = {
        {"INICIAL", y2014, EncodeDate(2014, 3, 1), "A", 100},
        {"FINAL", y2014, EncodeDate(2014, 3, 1), "A", 130},
        {"INICIAL", y2014, EncodeDate(2014, 2, 28), "A", 100},
        {"FINAL", y2014, EncodeDate(2014, 2, 28), "A", 100},
        // The previous year's movements never count.
        {"INICIAL", y2014, EncodeDate(2014, 1, 1), "A", 100},
        // fecha 0: fechaAno is the limit day too.
        {"FINAL", EncodeDate(2014, 5, 10), 0, "A", 100 + 50 - 20 - 5 - 2},
        // A transfer counts; a movement stored with a moment text on the last day counts.
        {"FINAL", y2014, EncodeDate(2014, 4, 30) + 0.75, "A", 123},
        {"INICIAL", y2014, EncodeDate(2014, 4, 30), "A", 125},
        // Across a year boundary the later day's initial balance is used.
        {"FINAL", y2014, EncodeDate(2015, 1, 31), "A", 1040},
        // No initial balance row: the year's net alone; apostrophes in ids.
        {"FINAL", y2014, EncodeDate(2014, 12, 31), "NOINIT", -8},
        {"FINAL", y2014, EncodeDate(2014, 12, 31), "B's", 8.75},
        {"FINAL", y2014, EncodeDate(2014, 12, 31), "EMPTY", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(db.Balance(c.mode, c.year, c.day, c.account), c.expected)
            << c.mode << " " << FechaSQL("SIN_HORA", c.day) << " " << c.account;
}

TEST(AccountBalance, AValueThatIsNoNumberGivesZeroAndALogEntry) {
    BalanceDb db;
    // SQLite can keep a text in a column meant for numbers, so the bad value reaches the balance
    // code.
    ExecOnFile(db.app.DatabasePath(), "UPDATE SALDOS_INICIALES SET sald_ini_valor='cien' WHERE _id='S1'");
    // The whole balance becomes 0, not the 30 that the movements alone would give.
    EXPECT_EQ(db.Balance("FINAL", EncodeDate(2014, 1, 1), EncodeDate(2014, 3, 1)), 0);
    EXPECT_EQ(QueryColumn(db.app.DatabasePath(), "SELECT err_tipo FROM ERRORES"), std::vector<std::string>{"1.15:94"});
}
