// The repetition store, its deletion, the done mark of templates and the
// row openers the worker's repetition job uses.
#include <gtest/gtest.h>

#include "tests/movements/MovementDb.h"

namespace {

// Builds the record in slot order: count, period code, next date, kind. The slots are text, so the
// tests can hand over the same malformed numbers a user could type.
RegistroRepeticion Repeticion(const std::string& cuenta, const std::string& periodo = "2",
                              const std::string& proxima = "2026-04-15", const std::string& tipo = "0") {
    RegistroRepeticion r{};
    r[0] = cuenta;
    r[1] = periodo;
    r[2] = proxima;
    r[3] = tipo;
    return r;
}

// quote() shows how each value is stored: 3.0 is a real, quoted text is text, and a NULL would
// read as the word NULL instead of turning the whole joined line into NULL. sync_mod comes last.
std::string Fila(const MovementDb& db, const std::string& id) {
    return db.Scalar("SELECT quote(rep_valor)||'|'||quote(rep_periodo)||'|'||quote(rep_proxima_rep)||'|'||"
                     "quote(rep_tipo)||'|'||quote(id_cuenta)||'|'||sync_mod FROM REPETICIONES WHERE _id=" +
                     TextoSQL(id));
}

}  // namespace

TEST(RepetitionStore, InsertThenUpdateKeepsKindAndAccountWhenNotGiven) {
    MovementDb db;
    // A blank id means a new row, and the padded count " 3 " is trimmed before it is stored. The
    // apostrophe in the account checks that the text is quoted on its way into the SQL.
    const std::string id = db.form.GuardarRepeticion(" ", db.q, Repeticion(" 3 ", "1", "2026-04-15", "1"), "ACC'1");
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(Fila(db, id), "3.0|1|'2026-04-15'|1|'ACC''1'|0");

    // The row is marked with 1 so that the 0 expected after the update can only come from the
    // store, which has to reset the mark on each change.
    db.Exec("UPDATE REPETICIONES SET sync_mod=1");
    // The worker's update: slots 0 to 2 as read, no kind, no account.
    EXPECT_EQ(db.form.GuardarRepeticion(id, db.q, Repeticion("3", "1", "2026-04-22 00:00:00", ""), ""), id);
    // Empty kind and account mean "leave as it is", so kind 1 and ACC'1 survive. The next date is
    // kept as given, time part included.
    EXPECT_EQ(Fila(db, id), "3.0|1|'2026-04-22 00:00:00'|1|'ACC''1'|0");
    EXPECT_EQ(db.form.GuardarRepeticion(id, db.q, Repeticion("12", "3", "2027-01-01", "0"), "ACC2"), id);
    EXPECT_EQ(Fila(db, id), "12.0|3|'2027-01-01'|0|'ACC2'|0");
    EXPECT_EQ(db.Count("REPETICIONES"), 1);
}

namespace {

// A record the store must turn down; why names the case in a failure message.
struct RefusedRepetition {
    RegistroRepeticion datos;
    const char* why;
};

class RepetitionRefused : public ::testing::TestWithParam<RefusedRepetition> {};

}  // namespace

// Tries the same record as an insert and as an update. Both must answer an empty id and log UG_01,
// hence two errors at the end. The untouched sync_mod of 1 shows that the refused update did not
// reach the row.
TEST_P(RepetitionRefused, IsNotStoredNorChangesTheRow) {
    const RefusedRepetition c = GetParam();
    MovementDb db;
    EXPECT_EQ(db.form.GuardarRepeticion("", db.q, c.datos, "ACC"), "") << c.why;
    EXPECT_EQ(db.Count("REPETICIONES"), 0);
    const std::string id = db.form.GuardarRepeticion("", db.q, Repeticion("2"), "ACC");
    ASSERT_FALSE(id.empty());
    db.Exec("UPDATE REPETICIONES SET sync_mod=1");
    EXPECT_EQ(db.form.GuardarRepeticion(id, db.q, c.datos, "ACC"), "") << c.why;
    EXPECT_EQ(Fila(db, id), "2.0|2|'2026-04-15'|0|'ACC'|1");
    EXPECT_EQ(db.Errors("UG_01"), 2);
}

// The count must be a plain whole number above zero, so "1e2" is refused although it could be read
// as 100. Period and kind are checked in the same way, and one bad field refuses the whole record.
INSTANTIATE_TEST_SUITE_P(
    Counts, RepetitionRefused,
    ::testing::Values(RefusedRepetition{Repeticion("0"), "zero"}, RefusedRepetition{Repeticion("-1"), "negative"},
                      RefusedRepetition{Repeticion("1.5"), "decimal"}, RefusedRepetition{Repeticion("1,5"), "comma"},
                      RefusedRepetition{Repeticion(""), "empty"}, RefusedRepetition{Repeticion("abc"), "word"},
                      RefusedRepetition{Repeticion("2 3"), "two numbers"}, RefusedRepetition{Repeticion("1e2"), "exponent"},
                      RefusedRepetition{Repeticion("2", "1) OR (1"), "interval"},
                      RefusedRepetition{Repeticion("2", "2", "2026-04-15", "0;"), "kind"}));

TEST(RepetitionStore, DeletionRemovesTheRowAndQueuesIt) {
    MovementDb db;
    const std::string id = db.form.GuardarRepeticion("", db.q, Repeticion("1"), "ACC");
    // A second row, alike but for its id, shows that the deletion goes by id and not by account or
    // content.
    const std::string otra = db.form.GuardarRepeticion("", db.q, Repeticion("1"), "ACC");
    EXPECT_TRUE(db.form.EliminarRepeticion(db.q, id, "ACC"));
    EXPECT_EQ(db.Column("SELECT _id FROM REPETICIONES"), std::vector<std::string>{otra});
    EXPECT_EQ(db.Scalar("SELECT sub_taula||'|'||sub_id_subir||'|'||sub_accion||'|'||id_cuenta FROM A_SUBIR"),
              "REPETICIONES|" + id + "|ELIMINAR|ACC");
}

TEST(RepetitionStore, AFailedDeletionIsNotQueued) {
    MovementDb db;
    // The trigger makes the DELETE fail while inserts still work, so the row can be stored first
    // and the failure falls on the deletion alone.
    db.Exec("CREATE TRIGGER no_borrar BEFORE DELETE ON REPETICIONES BEGIN SELECT RAISE(ABORT,'kept'); END");
    const std::string id = db.form.GuardarRepeticion("", db.q, Repeticion("1"), "ACC");
    EXPECT_FALSE(db.form.EliminarRepeticion(db.q, id, "ACC"));
    EXPECT_EQ(db.Count("REPETICIONES"), 1);
    EXPECT_EQ(db.Count("A_SUBIR"), 0);
}

namespace {

// One spelling of the kind; deuda tells whether the mark belongs in DEUDAS or in MOVIMENTS.
struct DoneCase {
    const char* tipo;
    bool deuda;
};

class RepetitionDone : public ::testing::TestWithParam<DoneCase> {};

}  // namespace

// A debt and a movement share the id T'1, so a mark written to the wrong table would show. Each
// row is read as done mark and sync_mod: "1|0" once marked, "0|1" while untouched.
TEST_P(RepetitionDone, MarksTheTemplateOfItsKind) {
    const DoneCase c = GetParam();
    MovementDb db;
    db.AddMov("T'1", "ACC", "2026-03-01");
    db.Exec("INSERT INTO DEUDAS(_id,id_cuenta,de_categoria,de_tipo,de_fecha,de_deutor,sync_mod) "
            "VALUES('T''1','ACC','C',0,'2026-03-01','Bank',1)");
    EXPECT_TRUE(db.form.MarcarRepeticionHecha(db.q, c.tipo, "T'1", "1"));
    const std::string hecha = "1|0", abierta = "0|1";
    EXPECT_EQ(db.Scalar("SELECT de_repeticion_hecha||'|'||sync_mod FROM DEUDAS"), c.deuda ? hecha : abierta);
    EXPECT_EQ(db.Scalar("SELECT mov_repeticion_hecha||'|'||sync_mod FROM MOVIMENTS"), c.deuda ? abierta : hecha);
    // The mark's value must be a number as well. This text is refused and logged, and the call
    // answers false.
    EXPECT_FALSE(db.form.MarcarRepeticionHecha(db.q, c.tipo, "T'1", "0 WHERE 1=1; --"));
    EXPECT_EQ(db.Errors("UG_01"), 1);
}

// The kind comes as a code or as a table name. "1" and "DEUDAS" mean debts; "0", "MOVIMENTS" and
// an empty kind go to the movements.
INSTANTIATE_TEST_SUITE_P(Kinds, RepetitionDone,
                         ::testing::Values(DoneCase{"1", true}, DoneCase{"DEUDAS", true}, DoneCase{"0", false},
                                           DoneCase{"MOVIMENTS", false}, DoneCase{"", false}));

TEST(RepetitionOpeners, FindTheRowOrEndWithoutOne) {
    MovementDb db;
    db.AddMov("M'1", "ACC", "2026-03-01", "-1", "rent");
    db.Exec("INSERT INTO DEUDAS(_id,id_cuenta,de_categoria,de_tipo,de_fecha,de_deutor) "
            "VALUES('D1','ACC','C',1,'2026-03-01','Bank')");
    ASSERT_TRUE(db.form.AbrirMovimientoPorId(db.q, "M'1"));
    ASSERT_FALSE(db.q->Eof());
    EXPECT_EQ(db.q->FieldByName("mov_nombre").AsString(), "rent");
    EXPECT_EQ(db.q->FieldByName("mov_fecha").AsString(), "2026-03-01");
    // True means that the query ran, not that it found a row. A caller has to look at Eof before
    // it reads a field.
    EXPECT_TRUE(db.form.AbrirMovimientoPorId(db.q, "M1"));
    EXPECT_TRUE(db.q->Eof());
    // The whole text is compared as one id, quotes included, so it matches no row instead of every
    // row.
    EXPECT_TRUE(db.form.AbrirMovimientoPorId(db.q, "x' OR '1'='1"));
    EXPECT_TRUE(db.q->Eof());

    ASSERT_TRUE(db.form.AbrirDeuda(db.q, "D1"));
    ASSERT_FALSE(db.q->Eof());
    EXPECT_EQ(db.q->FieldByName("de_deutor").AsString(), "Bank");
    EXPECT_TRUE(db.form.AbrirDeuda(db.q, "M'1"));
    EXPECT_TRUE(db.q->Eof());
}

// With both tables out of reach the openers must answer false and leave the query at Eof, so that
// a loop over it ends at once. Each opener logs under its own number, once.
TEST(RepetitionOpeners, AQueryThatCannotRunIsLoggedAndAnswersFalse) {
    MovementDb db;
    db.Exec("DROP TABLE DEUDAS");
    db.Exec("ALTER TABLE MOVIMENTS RENAME TO OTHER");
    EXPECT_FALSE(db.form.AbrirDeuda(db.q, "D1"));
    EXPECT_TRUE(db.q->Eof());
    EXPECT_FALSE(db.form.AbrirMovimientoPorId(db.q, "M1"));
    EXPECT_TRUE(db.q->Eof());
    EXPECT_EQ(db.Errors("71"), 1);
    EXPECT_EQ(db.Errors("75"), 1);
}

// The counterpart of AFailedDeletionIsNotQueued: here the DELETE could work but its queue entry
// cannot be written. Row and entry go together, so the row has to be there afterwards.
TEST(RepetitionStore, ADeletionThatCannotBeQueuedKeepsTheRow) {
    MovementDb db;
    db.Exec("CREATE TRIGGER no_cola BEFORE INSERT ON A_SUBIR BEGIN SELECT RAISE(ABORT,'queue full'); END");
    const std::string id = db.form.GuardarRepeticion("", db.q, Repeticion("1"), "ACC");
    EXPECT_FALSE(db.form.EliminarRepeticion(db.q, id, "ACC"));
    EXPECT_EQ(db.Count("REPETICIONES"), 1);
}
