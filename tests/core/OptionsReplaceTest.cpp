// Replacing an option is one change: a new value that is refused, or whose
// row cannot be written, leaves the stored option as it was.
#include <gtest/gtest.h>

#include "core/Unitgeneral.h"
#include "tests/support/TestDb.h"

TEST(OptionsReplace, ARefusedValueKeepsTheStoredOption) {
    const struct {
        const char* name;
        const char* texto;
        const char* numero;
    } cases[] = {
        {"not a number", "new", "abc"},
        {"statement in the number", "new", "1);DELETE FROM OPCIONS;--"},
        {"row refused by the database", "boom", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreDb db;
        ASSERT_TRUE(db.Open());
        db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON OPCIONS WHEN NEW.op_dato1_str='boom' "
                "BEGIN SELECT RAISE(ABORT,'refused'); END");
        auto* q = db.form.LiteQuery1;
        for (const char* cuenta : {"A1", ""}) {
            RegistroOpcion viejo{};
            viejo[0] = "ULT_SYNC";
            viejo[1] = std::string("kept ") + cuenta;
            viejo[2] = "1";
            viejo[6] = cuenta;
            ASSERT_FALSE(db.form.GuardarOpcion(q, viejo, false).empty());
        }
        const auto antes = db.Column("SELECT _id||'|'||op_dato1_str||'|'||op_dato1_real FROM OPCIONS "
                                     "WHERE op_tipus='ULT_SYNC' ORDER BY _id");
        ASSERT_EQ(antes.size(), 2u);

        for (const char* cuenta : {"A1", ""}) {  // one account's row, then every row of the key
            RegistroOpcion nuevo{};
            nuevo[0] = "ULT_SYNC";
            nuevo[1] = c.texto;
            nuevo[2] = c.numero;
            nuevo[6] = cuenta;
            EXPECT_EQ(db.form.GuardarOpcion(q, nuevo, true), "");
        }
        EXPECT_EQ(db.Column("SELECT _id||'|'||op_dato1_str||'|'||op_dato1_real FROM OPCIONS "
                            "WHERE op_tipus='ULT_SYNC' ORDER BY _id"),
                  antes);
        // Each refusal is logged as the failed statement it stands for.
        EXPECT_EQ(db.Column("SELECT err_tipo FROM ERRORES"), (std::vector<std::string>{"??:UG_01", "??:UG_01"}));
    }
}
