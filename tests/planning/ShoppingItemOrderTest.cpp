// The order of a shopping list's items: inserts at the top, moves up and
// down at both ends and in the middle, and deletions keep the positions a
// gapless 1..n, each as one change of a few statements, and never touch
// another list.
#include <functional>

#include "platform/db/Transaction.h"
#include "tests/planning/ShoppingFixture.h"
#include "tests/support/StatementTrace.h"

namespace {

class ItemOrder : public ShoppingShell {
protected:
    void SetUp() override {
        ShoppingShell::SetUp();
        List("L", "Groceries");
        List("M", "Hardware");
        // Each new item goes on top: A B C D E.
        for (const char* n : {"E", "D", "C", "B", "A"}) Item("L", n);
        Item("M", "nails");
        Item("M", "glue");
    }
    bool Move(const std::string& nombre, int posicion, const std::string& lista = "L") {
        return MainForm->MoverValorLista(MainForm->LiteQuery1, "A", lista, IdOf(nombre), posicion);
    }
    bool Delete(const std::string& nombre) {
        return MainForm->EliminarValorLista(MainForm->LiteQuery1, IdOf(nombre), "L", "A");
    }
};

}  // namespace

TEST_F(ItemOrder, EachChangeLeavesAGaplessOrder) {
    struct Caso {
        const char* que;
        std::function<bool()> cambio;
        V orden;
    };
    const Caso casos[] = {
        {"a new item goes on top", [this] { return !Item("L", "F").empty(); },
         {"F:1", "A:2", "B:3", "C:4", "D:5", "E:6"}},
        {"the first up to the top stays", [this] { return Move("A", 1); },
         {"A:1", "B:2", "C:3", "D:4", "E:5"}},
        {"the first down one", [this] { return Move("A", 2); }, {"B:1", "A:2", "C:3", "D:4", "E:5"}},
        {"the first to the bottom", [this] { return Move("A", 5); }, {"B:1", "C:2", "D:3", "E:4", "A:5"}},
        {"the last up one", [this] { return Move("E", 4); }, {"A:1", "B:2", "C:3", "E:4", "D:5"}},
        {"the last to the top", [this] { return Move("E", 1); }, {"E:1", "A:2", "B:3", "C:4", "D:5"}},
        {"the last down stays last", [this] { return Move("E", 6); },
         {"A:1", "B:2", "C:3", "D:4", "E:5"}},
        {"the third to the top", [this] { return Move("C", 1); }, {"C:1", "A:2", "B:3", "D:4", "E:5"}},
        {"the second to the fourth", [this] { return Move("B", 4); },
         {"A:1", "C:2", "D:3", "B:4", "E:5"}},
        {"the fourth to the second", [this] { return Move("D", 2); },
         {"A:1", "D:2", "B:3", "C:4", "E:5"}},
        {"a place above the count is the last", [this] { return Move("B", 99); },
         {"A:1", "C:2", "D:3", "E:4", "B:5"}},
        {"0 or less is the first", [this] { return Move("D", -3); }, {"D:1", "A:2", "B:3", "C:4", "E:5"}},
        {"deleting the first", [this] { return Delete("A"); }, {"B:1", "C:2", "D:3", "E:4"}},
        {"deleting the middle one", [this] { return Delete("C"); }, {"A:1", "B:2", "D:3", "E:4"}},
        {"deleting the last", [this] { return Delete("E"); }, {"A:1", "B:2", "C:3", "D:4"}},
        {"an item of another list does not move here", [this] { return !Move("nails", 1); },
         {"A:1", "B:2", "C:3", "D:4", "E:5"}},
    };
    const V inicial = Order("L");
    ASSERT_EQ(inicial, (V{"A:1", "B:2", "C:3", "D:4", "E:5"}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Every case starts from A B C D E.
        shell.Exec("DELETE FROM LISTA_VALORES WHERE lista_id='L' AND lista_val_nombre NOT IN ('A','B','C','D','E')");
        for (const char* n : {"A", "B", "C", "D", "E"})
            if (Scalar("SELECT COUNT(*) FROM LISTA_VALORES WHERE lista_val_nombre='" + std::string(n) + "'") == "0")
                Item("L", n);
        for (int i = 0; i < 5; ++i)
            shell.Exec("UPDATE LISTA_VALORES SET lista_val_posicio=" + std::to_string(i + 1) +
                       " WHERE lista_val_nombre='" + std::string(1, char('A' + i)) + "'");
        ASSERT_EQ(Order("L"), inicial);
        EXPECT_TRUE(c.cambio());
        EXPECT_EQ(Order("L"), c.orden);
        // The other list keeps its own order.
        EXPECT_EQ(Order("M"), (V{"glue:1", "nails:2"}));
        EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());
    }
}

TEST_F(ItemOrder, AnInsertShiftsWithoutMarkingTheOthersAMoveMarksWhatItShifts) {
    shell.Exec("UPDATE LISTA_VALORES SET sync_mod=1");
    Item("L", "F");
    EXPECT_EQ(Column("SELECT lista_val_nombre FROM LISTA_VALORES WHERE sync_mod=0"), V{"F"});

    // Moving to its own place changes no position, yet the item and every
    // item after it are marked for the service.
    shell.Exec("UPDATE LISTA_VALORES SET sync_mod=1");
    ASSERT_TRUE(Move("C", 4));
    EXPECT_EQ(Order("L"), (V{"F:1", "A:2", "B:3", "C:4", "D:5", "E:6"}));
    EXPECT_EQ(Column("SELECT lista_val_nombre FROM LISTA_VALORES WHERE sync_mod=0 ORDER BY 1"), (V{"C", "D", "E"}));
}

TEST_F(ItemOrder, ADeletionQueuesTheItemAndAGoneItemChangesNothing) {
    const std::string id = IdOf("B");
    ASSERT_TRUE(Delete("B"));
    EXPECT_EQ(Scalar("SELECT sub_taula||'|'||sub_accion||'|'||id_cuenta FROM A_SUBIR WHERE sub_id_subir=" + TextoSQL(id)),
              "LISTA_VALORES|ELIMINAR|A");
    // Deleted once more: nothing to delete, nothing queued again.
    EXPECT_FALSE(MainForm->EliminarValorLista(MainForm->LiteQuery1, id, "L", "A"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM A_SUBIR"), "1");
    EXPECT_EQ(Order("L"), (V{"A:1", "C:2", "D:3", "E:4"}));
    // An item of another account is not this account's to delete.
    EXPECT_FALSE(MainForm->EliminarValorLista(MainForm->LiteQuery1, IdOf("nails"), "M", "B"));
    EXPECT_EQ(Order("M"), (V{"glue:1", "nails:2"}));
}

TEST_F(ItemOrder, AMoveThatFailsHalfwayLeavesTheOrderAsItWas) {
    // The last statement of a move to the top is refused.
    shell.Exec("CREATE TRIGGER refuse BEFORE UPDATE OF lista_val_posicio ON LISTA_VALORES WHEN "
               "NEW.lista_val_nombre='D' AND NEW.lista_val_posicio=1 BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_FALSE(Move("D", 1));
    EXPECT_EQ(Order("L"), (V{"A:1", "B:2", "C:3", "D:4", "E:5"}));
    // A deletion whose queue entry cannot be written deletes nothing.
    shell.Exec("CREATE TRIGGER noqueue BEFORE INSERT ON A_SUBIR BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_FALSE(Delete("B"));
    EXPECT_EQ(Order("L"), (V{"A:1", "B:2", "C:3", "D:4", "E:5"}));
    EXPECT_FALSE(MainForm->LiteConnection1->InTransaction());
}

TEST_F(ItemOrder, AMoveOrADeletionRunsTheSameFewStatementsInAListOfAnyLength) {
    for (int i = 0; i < 300; ++i) Item("L", "x" + std::to_string(i));
    auto cambios = [&](const std::function<void()>& accion) {
        StatementTrace traza(MainForm->LiteConnection1);
        accion();
        int n = 0;
        for (const auto& s : traza.statements)
            n += s.rfind("UPDATE", 0) == 0 || s.rfind("DELETE", 0) == 0 || s.rfind("INSERT", 0) == 0;
        return n;
    };
    EXPECT_LE(cambios([&] { Move("E", 1); }), 3);
    EXPECT_LE(cambios([&] { Move("A", 305); }), 3);
    // The shift, the deletion and the queue entry (its old entries cleared first).
    EXPECT_LE(cambios([&] { Delete("C"); }), 4);
    EXPECT_LE(cambios([&] { Item("L", "new"); }), 2);
    const V orden = Order("L");
    ASSERT_EQ(orden.size(), 305u);
    for (size_t i = 0; i < orden.size(); ++i)
        EXPECT_EQ(orden[i].substr(orden[i].find(':') + 1), std::to_string(i + 1)) << orden[i];
    EXPECT_EQ(orden.front(), "new:1");
    EXPECT_EQ(orden.back(), "A:305");
}

TEST_F(ItemOrder, AnInsertOrUpdateWithAPlaceMakesRoomForIt) {
    RegistroValorLista r{};
    r[kValNombre] = "F";
    r[kValCategoria] = "FOOD";
    r[kValPosicio] = "3";
    ASSERT_FALSE(MainForm->GuardarValorLista(MainForm->LiteQuery1, "", "A", "L", r).empty());
    EXPECT_EQ(Order("L"), (V{"A:1", "B:2", "F:3", "C:4", "D:5", "E:6"}));
    RegistroValorLista u{};
    u[kValPosicio] = "1";
    ASSERT_EQ(MainForm->GuardarValorLista(MainForm->LiteQuery1, IdOf("D"), "A", "L", u), IdOf("D"));
    EXPECT_EQ(Order("L"), (V{"D:1", "A:2", "B:3", "F:4", "C:5", "E:6"}));
    // No place is no whole number from 1 on.
    for (const char* malo : {"0", "1.5", "x"}) {
        u[kValPosicio] = malo;
        EXPECT_EQ(MainForm->GuardarValorLista(MainForm->LiteQuery1, IdOf("E"), "A", "L", u), "") << malo;
    }
    EXPECT_EQ(Order("L"), (V{"D:1", "A:2", "B:3", "F:4", "C:5", "E:6"}));
}
