/*
 * Checks how ActualizarContadoresCategorias fills counter_sels from the movements of one account.
 * Each case builds its own database, runs the method and reads the column back, so no rows pass
 * from one to the next. The movement dates are fixed, so the expected counts depend on the clock
 * standing still.
 */
#include <gtest/gtest.h>

#include "tests/accounts/CategoriesDb.h"

// The clock stands at 2026-03-07 09:05:03: the window runs from 2026-01-06 to 2026-03-07.
TEST(CategoryCounters, WindowOfSixtyDaysBackUpToToday) {
    struct Case {
        const char* fecha;
        bool cuenta;
    };
    // Both edges are tried with and without a time. 2026-03-07 23:59:59 must count although the
    // clock stands at 09:05:03, so the upper limit is the day, not the moment.
    const Case cases[] = {{"2026-01-05", false},         {"2026-01-06", true},          {"2026-01-06 00:00:00", true},
                          {"2026-02-15", true},          {"2026-03-07", true},          {"2026-03-07 23:59:59", true},
                          {"2026-03-08", false},         {"2026-03-08 00:00:00", false}};
    for (const Case& c : cases) {
        CategoriesDb db;
        db.AddCat("C", "ACC", 0, "-C");
        db.AddMov("M1", "ACC", "C", c.fecha);
        db.form.ActualizarContadoresCategorias(db.q, "ACC");
        EXPECT_EQ(db.Cat("C", "counter_sels"), c.cuenta ? "1" : "0") << c.fecha;
    }
}

TEST(CategoryCounters, CountsPerCategoryResetsOldValuesAndLeavesSyncModAlone) {
    CategoriesDb db;
    db.AddCat("C'1", "ACC", 0, "-C'1");
    db.AddCat("OLD", "ACC", 0, "-OLD");
    db.AddCat("GONE", "ACC", 0, "-GONE", "", 1, 0);
    db.AddCat("OTHER", "ACC2", 0, "-OTHER");
    // Starting from 9 tells a reset from an untouched row: OLD has no movement in the window and
    // drops to 0, OTHER lies in ACC2 and stays at 9.
    db.Exec("UPDATE CATEGORIES SET counter_sels=9");
    db.AddMov("M1", "ACC", "C'1", "2026-03-01");
    db.AddMov("M2", "ACC", "C'1", "2026-02-01");
    db.AddMov("M3", "ACC", "C'1", "2025-12-01");
    db.AddMov("M4", "ACC", "OLD", "2025-12-01");
    db.AddMov("M5", "ACC", "GONE", "2026-03-02");
    db.AddMov("M6", "ACC2", "C'1", "2026-03-02");
    db.form.ActualizarContadoresCategorias(db.q, "ACC");
    EXPECT_EQ(db.Cat("C'1", "counter_sels"), "2");
    EXPECT_EQ(db.Cat("OLD", "counter_sels"), "0");
    EXPECT_EQ(db.Cat("GONE", "counter_sels"), "1");
    EXPECT_EQ(db.Cat("OTHER", "counter_sels"), "9");
    // By _id the order is C'1, GONE, OLD, OTHER; GONE was added with 0.
    EXPECT_EQ(db.Column("SELECT sync_mod FROM CATEGORIES ORDER BY _id"),
              (std::vector<std::string>{"1", "0", "1", "1"}));
    EXPECT_FALSE(db.q->Active());
}
