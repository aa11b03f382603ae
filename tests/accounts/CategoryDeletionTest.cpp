/*
 * Checks what EliminarCategoria leaves behind. A category that CategoriaSinUso finds unused is
 * deleted and the deletion is queued in A_SUBIR; one in use stays as a row with baja set and
 * nothing is queued. In both cases the members of a deleted group move to the top level.
 */
#include <gtest/gtest.h>

#include "tests/accounts/CategoriesDb.h"

namespace {

struct DeletionDb : CategoriesDb {
    // The aggregate returns one row even for an empty table. MAX is NULL then, and IFNULL turns it
    // into an empty text, so an empty queue reads "0|" instead of NULL.
    std::string Queue() const {
        return Scalar("SELECT COUNT(*)||'|'||IFNULL(MAX(sub_taula||'|'||sub_id_subir||'|'||sub_accion||'|'||id_cuenta),'')"
                      " FROM A_SUBIR");
    }
};

}  // namespace

TEST(CategoryDeletion, UsedRowsAreMarkedRemovedUnusedOnesDeletedAndQueued) {
    struct Case {
        const char* what;
        const char* uso;  // statement that names the category "C'1", or ""
    };
    // The uses lie in account X while the category belongs to A'1, so the search for uses must not
    // be limited to the category's account.
    const Case cases[] = {
        {"unused", ""},
        {"movement", "INSERT INTO MOVIMENTS(_id,mov_categoria,mov_fecha,id_cuenta) VALUES('M','C''1','2026-01-01','X')"},
        {"debt", "INSERT INTO DEUDAS(_id,id_cuenta,de_categoria,de_tipo,de_fecha,de_deutor) "
                 "VALUES('D','X','C''1',0,'2026-01-01','Ann')"},
        {"coupon", "INSERT INTO CUPONES(_id,id_cuenta,cup_fabricante,cup_tipo_valor,cup_categoria) "
                   "VALUES('K','X','Acme','%','C''1')"},
    };
    for (const Case& c : cases) {
        DeletionDb db;
        db.AddCat("C'1", "A'1", 0, "-C'1");
        db.AddCat("OTHER", "A'1", 0, "-OTHER");
        if (*c.uso) db.Exec(c.uso);
        const bool usada = *c.uso != '\0';
        EXPECT_EQ(db.form.CategoriaSinUso(db.q, "C'1"), !usada) << c.what;
        EXPECT_TRUE(db.form.EliminarCategoria(db.q, "C'1", "A'1")) << c.what;
        if (usada) {
            EXPECT_EQ(db.Cat("C'1", "baja") + "|" + db.Cat("C'1", "sync_mod"), "1|0") << c.what;
            EXPECT_EQ(db.Queue(), "0|") << c.what;
        } else {
            EXPECT_EQ(db.Cat("C'1", "_id"), "<none>") << c.what;
            EXPECT_EQ(db.Queue(), "1|CATEGORIES|C'1|ELIMINAR|A'1") << c.what;
        }
        EXPECT_EQ(db.Cat("OTHER", "baja"), "0") << c.what;
    }
}

TEST(CategoryDeletion, MembersOfADeletedOrRemovedGroupGoToTheTop) {
    for (bool usada : {false, true}) {
        DeletionDb db;
        db.AddCat("G", "ACC", 1, "-G", "G");
        db.AddCat("A", "ACC", 0, "G", "G");
        db.AddCat("B", "ACC", 1, "G", "G");
        // Level 2 is set by hand so that the reset to 0 can be seen below.
        db.Exec("UPDATE CATEGORIES SET cat_nivell_grup=2 WHERE _id IN ('A','B')");
        if (usada) db.AddMov("M", "ACC", "G", "2026-01-01");
        EXPECT_TRUE(db.form.EliminarCategoria(db.q, "G", "ACC"));
        for (const char* id : {"A", "B"}) {
            EXPECT_EQ(db.Place(id), std::string("-") + id + "|") << usada;
            EXPECT_EQ(db.Cat(id, "cat_nivell_grup") + db.Cat(id, "sync_mod"), "00") << usada;
        }
        EXPECT_EQ(db.Cat("G", "baja"), usada ? "1" : "<none>");
    }
}

TEST(CategoryDeletion, AnUnreadableUseTableCountsAsUse) {
    DeletionDb db;
    db.AddCat("C", "ACC", 0, "-C");
    // Without this table the lookup fails. The answer must then be "in use", because deleting on a
    // failed lookup could leave a coupon with a category that is gone.
    db.Exec("DROP TABLE CUPONES");
    EXPECT_FALSE(db.form.CategoriaSinUso(db.q, "C"));
    EXPECT_TRUE(db.form.EliminarCategoria(db.q, "C", "ACC"));
    EXPECT_EQ(db.Cat("C", "baja"), "1");
    EXPECT_EQ(db.Queue(), "0|");
}
