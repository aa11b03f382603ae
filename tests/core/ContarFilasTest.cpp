// Reading one count with ContarFilas: the number, or -1 when it cannot be read.
#include <gtest/gtest.h>

#include "core/Unitgeneral.h"
#include "tests/support/TestDb.h"

TEST(ContarFilas, AnswersTheCountOrMinusOneAndLeavesTheQueryClosed) {
    CoreDb db;
    ASSERT_TRUE(db.Open());
    db.Exec("CREATE TABLE T (x TEXT)");
    db.Exec("INSERT INTO T VALUES ('a'),('b'),('c')");
    auto* q = db.form.LiteQuery1;
    const struct {
        const char* sql;
        int n;
    } casos[] = {
        {"SELECT COUNT(*) FROM T", 3},
        {"SELECT COUNT(*) FROM T WHERE x!='b'", 2},
        {"SELECT COUNT(*) FROM T WHERE x='z'", 0},
        {"SELECT COUNT(*) FROM NO_EXISTE", -1},
        {"SELECT x FROM T WHERE x='z'", -1},
    };
    // A COUNT that matches nothing still returns a row, so it answers 0, while a plain SELECT
    // without rows answers -1 like the missing table. The query must be closed after failures too,
    // so that the caller can use it again.
    for (const auto& c : casos) {
        EXPECT_EQ(ContarFilas(q, c.sql), c.n) << c.sql;
        EXPECT_FALSE(q->Active()) << c.sql;
    }
}
