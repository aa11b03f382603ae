// Remembered date ranges of the movement list and the statistics: stored per
// account and page only while remembering is on.
#include <gtest/gtest.h>

#include "reports/MainFormReports.h"
#include "tests/support/TestDb.h"

namespace {

using V = std::vector<std::string>;
using platform::EncodeDate;

// Value stored in op_tipus for the movement list's range. It shares the prefix INTERVALO_AUTO_
// with the statistics one, and Ranges() selects by that prefix, so a renamed value must keep it.
const char* const kLista = "INTERVALO_AUTO_GASTR_INGR";
const char* const kEstadisticas = "INTERVALO_AUTO_ESTADISTICAS";

// A fresh database for each test. The constructor checks Open() with EXPECT_TRUE because the
// ASSERT macros return from the function and cannot be used in a constructor.
struct RangesDb : TestDb<MainFormReports> {
    RangesDb() { EXPECT_TRUE(Open()); }
    // Remembering on, as the account editor leaves it.
    void RememberOn(const std::string& cuenta, const std::string& tipo, const std::string& desde,
                    const std::string& hasta) {
        // The row starts with sync_mod 1, so a later 0 shows that a save has rewritten it. Values
        // are joined in unescaped: keep apostrophes out of them.
        Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato1_str,op_dato2_str,id_cuenta,sync_mod) VALUES('" + cuenta +
             tipo + "','" + tipo + "','" + desde + "','" + hasta + "','" + cuenta + "',1)");
    }
    // Sorted by account and then type, so the statistics row precedes the list row whatever order
    // they were inserted in.
    V Ranges() const {
        return Column("SELECT id_cuenta||' '||op_tipus||' '||op_dato1_str||' '||op_dato2_str||' '||sync_mod "
                      "FROM OPCIONS WHERE op_tipus LIKE 'INTERVALO_AUTO_%' ORDER BY id_cuenta,op_tipus");
    }
};

}  // namespace

TEST(RememberedRange, NothingIsStoredWhileRememberingIsOff) {
    RangesDb db;
    // An option row without a start is no remembering either.
    db.Exec("INSERT INTO OPCIONS(_id,op_tipus,op_dato2_str,id_cuenta) VALUES('X','" + std::string(kLista) +
            "','2026-01-31','C1')");
    // C1 now has a list row without a start and no statistics row at all, so the loop meets both
    // forms of remembering being off.
    const V antes = db.Ranges();
    for (const char* tipo : {kLista, kEstadisticas})
        db.form.GuardarIntervaloAuto(db.q, "C1", tipo, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28));
    EXPECT_EQ(db.Ranges(), antes);
}

TEST(RememberedRange, TheLatestRangeIsTheOneRowOfItsAccountAndPage) {
    RangesDb db;
    db.RememberOn("C1", kLista, "2026-03-01", "2026-03-31");
    db.RememberOn("C1", kEstadisticas, "2026-01-01", "2026-12-31");
    db.RememberOn("C2", kLista, "2025-01-01", "2025-01-31");
    db.form.GuardarIntervaloAuto(db.q, "C1", kLista, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28));
    // Earlier dates than the save before it, and across a year's end: the last save wins, not the
    // latest range. Only the saved row drops to sync_mod 0.
    db.form.GuardarIntervaloAuto(db.q, "C1", kLista, EncodeDate(2025, 12, 5), EncodeDate(2026, 1, 4));
    EXPECT_EQ(db.Ranges(), (V{"C1 INTERVALO_AUTO_ESTADISTICAS 2026-01-01 2026-12-31 1",
                              "C1 INTERVALO_AUTO_GASTR_INGR 2025-12-05 2026-01-04 0",
                              "C2 INTERVALO_AUTO_GASTR_INGR 2025-01-01 2025-01-31 1"}));
    db.form.GuardarIntervaloAuto(db.q, "C1", kEstadisticas, EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30));
    EXPECT_EQ(db.Ranges(), (V{"C1 INTERVALO_AUTO_ESTADISTICAS 2024-01-01 2024-06-30 0",
                              "C1 INTERVALO_AUTO_GASTR_INGR 2025-12-05 2026-01-04 0",
                              "C2 INTERVALO_AUTO_GASTR_INGR 2025-01-01 2025-01-31 1"}));
}

TEST(RememberedRange, WithoutAnAccountNoAccountsRangeChanges) {
    RangesDb db;
    db.RememberOn("C1", kLista, "2026-03-01", "2026-03-31");
    db.RememberOn("C2", kLista, "2025-01-01", "2025-01-31");
    const V antes = db.Ranges();
    // Two accounts hold a range, so a save that lost its account condition would show in either
    // row.
    for (const char* cuenta : {"", "-1"})
        db.form.GuardarIntervaloAuto(db.q, cuenta, kLista, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28));
    EXPECT_EQ(db.Ranges(), antes);
}
